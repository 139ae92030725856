/*
 * Runs the foot stylesheet over the given document with the page range, page count, file name and
 * date bound as parameters, and returns the bytes it writes.
 */
#include "reports/PageFeet.h"

#include "document/XsltStylesheet.h"
#include "reports/ReportStylesheets.h"

#include <QFileInfo>

namespace tavir {

std::string PageFeetHtml(const XmlDocument& input, int first, int last, int pageCount,
                         const QString& fileName, const QDate& date) {
    const auto named = [](std::string_view href) { return ReportStylesheetNamed(href); };
    const XsltStylesheet& stylesheet =
        XsltStylesheet::Get("report-feet", ReportStylesheetNamed("Seitenfuss.xsl"), named);
    const std::string name = QFileInfo(fileName).fileName().toStdString();
    const std::string shown = date.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    // The text parameters are given views of name and shown, so both are locals that live until
    // TransformToBytes returns. A date of 5 March 2024 is bound as "05.03.2024".
    const XsltParameter bound[] = {
        {"p_Dateiname", std::string_view(name)},
        {"p_Seitenzahl", long{pageCount}},
        {"p_Von", long{first}},
        {"p_Bis", long{last}},
        {"p_Datum", std::string_view(shown)},
    };
    return stylesheet.TransformToBytes(input, bound);
}

} // namespace tavir
