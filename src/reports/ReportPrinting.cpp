#include "reports/ReportPrinting.h"

#include "reports/PageFeet.h"
#include "reports/PagePartition.h"
#include "reports/PagePrinter.h"
#include "reports/PdfPages.h"

#include <vector>

namespace tavir {
namespace {

const PrintedReport kCancelled{QByteArray(), true};

} // namespace

PrintedReport PrintReport(std::string html, const XmlDocument& input, const QString& fileName,
                          const PrintProgress& progress, const QDate& date, std::size_t partBytes) {
    const PagePartition partition(std::move(html), partBytes);
    const int parts = partition.Count();
    const int steps = 2 * parts + 1;
    int done = 0;
    const auto step = [&] { return progress(++done, steps); };

    std::vector<QByteArray> printed;
    std::vector<int> firstPages;
    int pageCount = 0;
    for (int part = 0; part < parts; ++part) {
        printed.push_back(PrintHtmlToPdf(partition.Part(part)));
        firstPages.push_back(pageCount + 1);
        pageCount += PdfPageCount(printed.back());
        if (printed.back().isEmpty()) {
            return {};
        }
        if (!step()) {
            return kCancelled;
        }
    }
    // The feet need the number of all pages.
    for (int part = 0; part < parts; ++part) {
        printed[part] =
            WithPageFeet(printed[part], firstPages[part], pageCount, input, fileName, date);
        if (printed[part].isEmpty()) {
            return {};
        }
        if (!step()) {
            return kCancelled;
        }
    }
    QByteArray joined = parts == 1 ? printed.front() : JoinedPdf(printed);
    printed.clear();
    if (joined.isEmpty()) {
        return {};
    }
    if (!step()) {
        return kCancelled;
    }
    return {std::move(joined), false};
}

} // namespace tavir
