/*
 * Prints a report in two passes, first the content of every part and then the feet for every part,
 * lays the second over the first and joins the parts into one document. The feet have to come
 * second, because only the finished content PDFs tell how many pages each part takes. A single
 * progress count runs through both passes and the joining.
 */
#include "reports/ReportPrinting.h"

#include "reports/PageFeet.h"
#include "reports/PagePartition.h"
#include "reports/PagePrinter.h"
#include "reports/PdfPages.h"

#include <vector>

namespace tavir {
namespace {

// Failure and stopping both give an empty pdf; only cancelled tells them apart.
PrintedReport NotPrinted(PagesOutcome outcome) {
    return {QByteArray(), outcome == PagesOutcome::Stopped};
}

} // namespace

PrintedReport PrintReport(std::string html, const XmlDocument& input, const QString& fileName,
                          const PrintProgress& progress, const QDate& date, std::size_t partBytes) {
    const PagePartition partition(std::move(html), partBytes);
    const int parts = partition.Count();
    // Three parts make 7 steps: three content prints, three feet prints and the joining.
    const int steps = 2 * parts + 1;
    int done = 0;
    const auto step = [&] { return progress(++done, steps); };

    std::vector<QByteArray> printed;
    const auto part = [&](int index) { return partition.Part(index); };
    PagesOutcome outcome = PrintPagesToPdf(parts, part, kReportPaper, step, printed);
    if (outcome != PagesOutcome::Printed) {
        return NotPrinted(outcome);
    }
    // The feet need the number of all pages.
    std::vector<int> firstPages;
    int pageCount = 0;
    for (const QByteArray& pdf : printed) {
        const int pages = PdfPageCount(pdf);
        // A part without a page count would shift the numbers of all later pages, so the whole
        // print fails.
        if (pages == 0) {
            return {};
        }
        firstPages.push_back(pageCount + 1);
        pageCount += pages;
    }
    // Parts of 3 and 2 pages give firstPages 1 and 4 and pageCount 5: part 0 ends at 4 - 1 = 3,
    // the last part at 5.
    const auto lastPage = [&](int index) {
        return index + 1 < parts ? firstPages[index + 1] - 1 : pageCount;
    };
    std::vector<QByteArray> feet;
    const auto feetOfPart = [&](int index) {
        return PageFeetHtml(input, firstPages[index], lastPage(index), pageCount, fileName, date);
    };
    outcome = PrintPagesToPdf(parts, feetOfPart, kOverlayPaper, step, feet);
    if (outcome != PagesOutcome::Printed) {
        return NotPrinted(outcome);
    }
    for (int index = 0; index < parts; ++index) {
        printed[index] = OverlaidPdf(printed[index], feet[index]);
        if (printed[index].isEmpty()) {
            return {};
        }
    }
    feet.clear();
    QByteArray joined = parts == 1 ? printed.front() : JoinedPdf(printed);
    printed.clear();
    if (joined.isEmpty()) {
        return {};
    }
    // A stop at this last step still discards the joined document.
    if (!step()) {
        return NotPrinted(PagesOutcome::Stopped);
    }
    return {std::move(joined), false};
}

} // namespace tavir
