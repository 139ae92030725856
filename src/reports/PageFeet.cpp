#include "reports/PageFeet.h"

#include "document/XsltStylesheet.h"
#include "reports/PagePrinter.h"
#include "reports/PdfPages.h"
#include "reports/ReportStylesheets.h"

#include <QFileInfo>

#include <exception>

namespace tavir {
namespace {

std::string FeetHtml(const XmlDocument& input, int first, int last, int pages,
                     const QString& fileName, const QDate& date) {
    const auto named = [](std::string_view href) { return ReportStylesheetNamed(href); };
    const XsltStylesheet& stylesheet =
        XsltStylesheet::Get("report-feet", ReportStylesheetNamed("Seitenfuss.xsl"), named);
    const std::string name = QFileInfo(fileName).fileName().toStdString();
    const std::string shown = date.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    const XsltParameter bound[] = {
        {"p_Dateiname", std::string_view(name)},
        {"p_Seitenzahl", long{pages}},
        {"p_Von", long{first}},
        {"p_Bis", long{last}},
        {"p_Datum", std::string_view(shown)},
    };
    return stylesheet.TransformToBytes(input, bound);
}

} // namespace

QByteArray WithPageFeet(const QByteArray& part, int firstPage, int pageCount,
                        const XmlDocument& input, const QString& fileName, const QDate& date) {
    const int pages = PdfPageCount(part);
    if (pages == 0) {
        return {};
    }
    std::string html;
    try {
        html = FeetHtml(input, firstPage, firstPage + pages - 1, pageCount, fileName, date);
    } catch (const std::exception&) {
        return {};
    }
    const QByteArray feet = PrintHtmlToPdf(html, kOverlayPaper);
    return feet.isEmpty() ? QByteArray() : OverlaidPdf(part, feet);
}

} // namespace tavir
