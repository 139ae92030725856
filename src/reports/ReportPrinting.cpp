#include "reports/ReportPrinting.h"

#include "reports/FreedMemory.h"
#include "reports/PageFeet.h"
#include "reports/PagePartition.h"
#include "reports/PagePrinter.h"
#include "reports/PartWindow.h"
#include "reports/PdfPages.h"
#include "reports/TemporaryFile.h"

#include <algorithm>
#include <vector>

namespace tavir {
namespace {

// A unit begins no more than this many units before a part's end on its last page: a page holds
// some 70 rows.
constexpr int kLinkedUnits = 200;

// A printed part, in a file until the parts are joined.
struct StoredPart {
    std::unique_ptr<QTemporaryFile> file;
    int pages;
};

// A printed document in a file of its own; null when it is none or cannot be written.
std::unique_ptr<QTemporaryFile> Stored(const QByteArray& pdf) {
    if (pdf.isEmpty()) {
        return nullptr;
    }
    return TemporaryFileOf(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())),
                           QStringLiteral(".pdf"));
}

// Failure and stopping both give an empty pdf; only cancelled tells them apart.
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
    if (unit <= first || unit >= partition.UnitCount() || !partition.MayBegin(unit)) {
        return -1;
    }
    const std::vector<std::string> before = PdfLinkTargets(pdf, pages - 2);
    const bool previousBefore =
        std::find(before.begin(), before.end(), PartLinkTarget(unit - 1)) != before.end();
    return previousBefore ? unit : -1;
}

// As many parts as the report is long, for the progress: counted in a page given whole, told by
// the first station's page else. A part that gives its last page to the next may make one more.
int EstimatedParts(const PagePartition& first, int stations, std::size_t partBytes) {
    if (stations > 1) {
        const std::size_t bytes = first.Bytes() * static_cast<std::size_t>(stations);
        return static_cast<int>(std::max<std::size_t>(1, (bytes + partBytes - 1) / partBytes));
    }
    int estimated = 0;
    for (int unit = 0; unit < first.UnitCount(); unit = first.PartEnd(unit, partBytes)) {
        ++estimated;
    }
    return estimated;
}

} // namespace

PrintedReport PrintReport(std::string html, const XmlDocument& input, const QString& fileName,
                          const PrintProgress& progress, const QDate& date, std::size_t partBytes) {
    // Given once: the window never moves past its one "station".
    const PagesOfStations whole{1, [&](int, int) { return std::move(html); }};
    return PrintReport(whole, input, fileName, progress, date, partBytes);
}

PrintedReport PrintReport(const PagesOfStations& pages, const XmlDocument& input,
                          const QString& fileName, const PrintProgress& progress, const QDate& date,
                          std::size_t partBytes) {
    PartWindow window(pages);
    int done = 0;
    int steps = 2 * EstimatedParts(window.Partition(), pages.stations, partBytes) + 1;
    const auto step = [&] { return progress(++done, steps); };
    // While parts print, the feet and the joining are still to come.
    const auto partStep = [&] {
        steps = std::max(steps, done + 3);
        return step();
    };

    // Part after part, each beginning where the page before ended: their pages flow as in one.
    // Each waits in a file of its own, so that memory does not grow with the report.
    std::vector<StoredPart> printed;
    for (int first = 0;;) {
        first -= window.Reach(first, first, partBytes);
        int end = window.Partition().PartEnd(first, partBytes);
        std::vector<QByteArray> one;
        // A part on one page could give no page to the next: it takes the next station too.
        for (;;) {
            const PagePartition& partition = window.Partition();
            const int linked = window.IsReportEnd(end) ? end : std::max(first, end - kLinkedUnits);
            const auto part = [&](int) { return partition.Part(first, end, linked); };
            const PagesOutcome outcome = PrintPagesToPdf(1, part, kReportPaper, partStep, one);
            if (outcome != PagesOutcome::Printed) {
                return NotPrinted(outcome);
            }
            if (window.IsReportEnd(end) || PdfPageCount(one.front()) > 1) {
                break;
            }
            const int moved = window.Reach(first, end, 0);
            first -= moved;
            end = window.Partition().PartEnd(end - moved, 0);
        }
        const bool last = window.IsReportEnd(end);
        const int next = last ? -1 : UnitOfLastPage(one.front(), window.Partition(), first);
        const int kept = PdfPageCount(one.front()) - (next < 0 ? 0 : 1);
        StoredPart stored{Stored(PdfFirstPagesWithoutLinks(one.front(), kept)), kept};
        if (!stored.file || kept < 1) {
            return {};
        }
        printed.push_back(std::move(stored));
        one.clear();
        ReturnFreedMemory();
        if (last) {
            break;
        }
        first = next < 0 ? end : next;
    }
    const int parts = static_cast<int>(printed.size());
    steps = done + parts + 1;
    // The feet need the number of all pages.
    std::vector<int> firstPages;
    int pageCount = 0;
    for (const StoredPart& part : printed) {
        firstPages.push_back(pageCount + 1);
        pageCount += part.pages;
    }
    std::vector<QByteArray> feet;
    const auto feetOfPart = [&](int index) {
        return PageFeetHtml(input, firstPages[index], firstPages[index] + printed[index].pages - 1,
                            pageCount, fileName, date);
    };
    const PagesOutcome outcome = PrintPagesToPdf(parts, feetOfPart, kOverlayPaper, step, feet);
    if (outcome != PagesOutcome::Printed) {
        return NotPrinted(outcome);
    }
    std::vector<QString> files;
    for (int index = 0; index < parts; ++index) {
        StoredPart& part = printed[index];
        part.file->seek(0);
        part.file = Stored(OverlaidPdf(part.file->readAll(), feet[index]));
        feet[index] = QByteArray();
        if (!part.file) {
            return {};
        }
        files.push_back(part.file->fileName());
    }
    QByteArray joined = JoinedPdf(files);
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
