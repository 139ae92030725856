#include "reports/ReportPrinting.h"

#include "reports/PageFeet.h"
#include "reports/PagePartition.h"
#include "reports/PagePrinter.h"
#include "reports/PdfPages.h"

#include <algorithm>
#include <vector>

namespace tavir {
namespace {

// A unit begins no more than this many units before a part's end on its last page: a page holds
// some 70 rows.
constexpr int kLinkedUnits = 200;

PrintedReport NotPrinted(PagesOutcome outcome) {
    return {QByteArray(), outcome == PagesOutcome::Stopped};
}

// The unit with which the last page of a part begins, when the next part may begin with it in
// place of that page: the unit before it begins on the page before, so nothing else is on the
// last page but what the units from it on hold. -1 when the part should keep its last page.
int UnitOfLastPage(const QByteArray& pdf, const PagePartition& partition, int first) {
    const int pages = PdfPageCount(pdf);
    const auto lowest = [&](int page) {
        int unit = -1;
        for (const std::string& target : PdfLinkTargets(pdf, page)) {
            const int linked = PartLinkUnit(target);
            if (linked >= 0 && (unit < 0 || linked < unit)) {
                unit = linked;
            }
        }
        return unit;
    };
    if (pages < 2) {
        return -1;
    }
    const int unit = lowest(pages - 1);
    if (unit <= first || !partition.MayBegin(unit)) {
        return -1;
    }
    const std::vector<std::string> before = PdfLinkTargets(pdf, pages - 2);
    const bool previousBefore =
        std::find(before.begin(), before.end(), PartLinkTarget(unit - 1)) != before.end();
    return previousBefore ? unit : -1;
}

} // namespace

PrintedReport PrintReport(std::string html, const XmlDocument& input, const QString& fileName,
                          const PrintProgress& progress, const QDate& date, std::size_t partBytes) {
    const PagePartition partition(std::move(html));
    const int units = partition.UnitCount();
    // As many parts as the report is long, for the progress; a part that gives its last page to
    // the next may make one more.
    int estimated = 0;
    for (int unit = 0; unit < units; unit = partition.PartEnd(unit, partBytes)) {
        ++estimated;
    }
    int steps = 2 * estimated + 1;
    int done = 0;
    const auto step = [&] { return progress(++done, steps); };
    // While parts print, the feet and the joining are still to come.
    const auto partStep = [&] {
        steps = std::max(steps, done + 3);
        return step();
    };

    // Part after part, each beginning where the page before ended: their pages flow as in one.
    std::vector<QByteArray> printed;
    for (int first = 0; first < units;) {
        int end = partition.PartEnd(first, partBytes);
        std::vector<QByteArray> one;
        // A part on one page could give no page to the next: it takes the next station too.
        for (;;) {
            const int linked = end < units ? std::max(first, end - kLinkedUnits) : end;
            const auto part = [&](int) { return partition.Part(first, end, linked); };
            const PagesOutcome outcome = PrintPagesToPdf(1, part, kReportPaper, partStep, one);
            if (outcome != PagesOutcome::Printed) {
                return NotPrinted(outcome);
            }
            if (end == units || PdfPageCount(one.front()) > 1) {
                break;
            }
            end = partition.PartEnd(end, 0);
        }
        const int next = end < units ? UnitOfLastPage(one.front(), partition, first) : -1;
        const int pages = PdfPageCount(one.front());
        printed.push_back(PdfFirstPagesWithoutLinks(one.front(), next < 0 ? pages : pages - 1));
        if (printed.back().isEmpty()) {
            return {};
        }
        first = next < 0 ? end : next;
    }
    const int parts = static_cast<int>(printed.size());
    steps = done + parts + 1;
    // The feet need the number of all pages.
    std::vector<int> firstPages;
    int pageCount = 0;
    for (const QByteArray& pdf : printed) {
        const int pages = PdfPageCount(pdf);
        if (pages == 0) {
            return {};
        }
        firstPages.push_back(pageCount + 1);
        pageCount += pages;
    }
    const auto lastPage = [&](int index) {
        return index + 1 < parts ? firstPages[index + 1] - 1 : pageCount;
    };
    std::vector<QByteArray> feet;
    const auto feetOfPart = [&](int index) {
        return PageFeetHtml(input, firstPages[index], lastPage(index), pageCount, fileName, date);
    };
    const PagesOutcome outcome = PrintPagesToPdf(parts, feetOfPart, kOverlayPaper, step, feet);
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
    if (!step()) {
        return NotPrinted(PagesOutcome::Stopped);
    }
    return {std::move(joined), false};
}

} // namespace tavir
