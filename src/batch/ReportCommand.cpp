#include "batch/ReportCommand.h"

#include "app/Program.h"
#include "app/ProgramData.h"
#include "app/ProgramModules.h"
#include "batch/BatchCommands.h"
#include "batch/ConsoleCommands.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "exchange/ViewedFile.h"
#include "reports/FreedMemory.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportRenderer.h"
#include "reports/ReportStations.h"
#include "reports/SelfContainedPage.h"
#include "reports/StationPages.h"
#include "reports/StationStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <algorithm>
#include <csignal>
#include <memory>
#include <string>

namespace tavir {
namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void RequestStop(int) {
    stopRequested = 1;
}

// Ctrl+C or a request to terminate stops printing after its present step, and nothing is
// written; the previous handlers return with the object.
class StopOnSignals {
public:
    StopOnSignals()
        : interrupt_(std::signal(SIGINT, RequestStop)),
          terminate_(std::signal(SIGTERM, RequestStop)) {}
    ~StopOnSignals() {
        std::signal(SIGINT, interrupt_);
        std::signal(SIGTERM, terminate_);
    }
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;

    bool Requested() const { return stopRequested != 0; }

private:
    void (*interrupt_)(int);
    void (*terminate_)(int);
};

std::string WithoutSlashes(std::string text) {
    std::erase(text, '/');
    return text;
}

QString ProgramFolder() {
    return ProgramDataFolder();
}

// The names a user may give, one per line, for the message about an unknown one.
std::string ReportNames() {
    std::string names;
    for (const ReportDefinition& report : ReportCatalogue()) {
        names += "\n\t" + std::string(report.name);
    }
    return names;
}

// The station's ID for a one-station page, -1 for the others; nullopt when the station asked
// for is not in the report, whatever page was asked for.
std::optional<int> StationId(XmlDocument& data, const ReportDefinition& report,
                             const QString& kennzahl) {
    const std::vector<ReportStation> stations = StationsForReports(data);
    auto chosen = stations.begin();
    if (!kennzahl.isEmpty()) {
        const std::string wanted = WithoutSlashes(ToStd(kennzahl));
        chosen = std::find_if(stations.begin(), stations.end(), [&](const ReportStation& s) {
            return WithoutSlashes(s.kennzahl) == wanted;
        });
        if (chosen == stations.end()) {
            return std::nullopt;
        }
    }
    return report.oneStation && chosen != stations.end() ? chosen->id : -1;
}

// The program's folder needs an application object; printing needs the browser engine (the view
// module, nullptr without it) on the offscreen platform, so that no window shows and no display
// is needed.
std::unique_ptr<QCoreApplication> ApplicationFor(const ViewModule* printing) {
    static int argc = 1;
    static char program[] = "tavir-quantitativ";
    static char* argv[] = {program, nullptr};
    if (!printing) {
        return std::make_unique<QCoreApplication>(argc, argv);
    }
    return printing->offscreenApplication(argc, argv);
}

} // namespace

int RunReport(const ReportRequest& request, const XmlDocument& reference) {
    if (RefuseSourceAsTarget(request.file, request.target)) {
        return kExitUsage;
    }
    const ReportDefinition* report = FindReport(ToStd(request.reportName));
    if (!report) {
        PrintToConsole(
            stderr,
            Message(message::kUnknownReport, {ToStd(request.reportName), ReportNames()}) + u'\n');
        return kExitUsage;
    }
    if (RefuseTarget(request.target, {".html", ".htm", ".pdf"},
                     Message(message::kUnknownTarget, {ToStd(request.target)}))) {
        return kExitUsage;
    }
    const bool pdf = request.target.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    const ViewModule* printing = nullptr;
    if (pdf) {
        QString failure;
        printing = LoadViewModule(failure);
        if (!printing) {
            PrintToConsole(stderr, failure + u'\n');
            return kExitFailure;
        }
    }
    const std::unique_ptr<QCoreApplication> application = ApplicationFor(printing);

    // A report of all stations printed is held station by station (StationStore): as a tree a
    // long one would take far more memory than the printing of any of its parts.
    const bool inParts = pdf && !report->oneStation;
    StationStore stations;
    const ParsedGrandchild take = [&](xmlNode* element) { stations.Take(element); };
    XmlDocument data;
    if (const std::string message = LoadFileForViewing(ToPath(request.file), reference, data,
                                                       nullptr, inParts ? take : nullptr);
        !message.empty()) {
        PrintToConsole(stderr, request.file + QStringLiteral(": ") + ToQt(message) + u'\n');
        return kExitUsage;
    }
    const std::optional<int> stationId = StationId(data, *report, request.kennzahl);
    if (!stationId) {
        PrintToConsole(stderr,
                       Message(message::kUnknownStation, {ToStd(request.kennzahl)}) + u'\n');
        return kExitUsage;
    }

    const QLocale locale;
    ReportParameters parameters;
    parameters.p_Dateiname = ToStd(request.file);
    parameters.p_MsId = *stationId;
    parameters.p_AppDir = ToStd(ProgramFolder());
    parameters.p_AppShortDir = parameters.p_AppDir;
    parameters.p_Seitenumbruch = request.pageBreak ? 1 : 0;
    parameters.p_Decimal_Sep = ToStd(locale.decimalPoint().left(1));
    parameters.p_Thousands_Sep = ToStd(locale.groupSeparator().left(1));
    parameters.p_Teilmarken = pdf ? 1 : 0;
    const auto page = [&] {
        return MakeSelfContained(RenderReportHtml(data, reference, *report, parameters),
                                 ToPath(ProgramFolder()));
    };
    if (pdf) {
        std::string html;
        if (inParts) {
            stations.Hold(data);
        } else {
            html = page();
            // The page holds all that is printed; the feet need a document but read none of it.
            data.Clear();
        }
        ReturnFreedMemory();
        const PagesOfStations pages =
            inParts
                ? StationPages(stations, reference, *report, parameters, ToPath(ProgramFolder()))
                : PagesOfStations{1, [&](int, int) { return std::move(html); }};
        const StopOnSignals stop;
        const PrintedReport printed =
            printing->printReport(pages, reference, request.file, [&](int done, int total) {
                PrintToConsole(stderr, QStringLiteral("%1 %2 %\n")
                                           .arg(Message(message::kPdfProgress))
                                           .arg(done * 100 / total));
                return !stop.Requested();
            });
        // Ctrl+C reaches the browser's processes too, which then fail to print.
        if (printed.cancelled || stop.Requested()) {
            PrintToConsole(stderr, Message(message::kPdfCancelled) + u'\n');
            return kExitFailure;
        }
        if (printed.pdf.isEmpty()) {
            PrintToConsole(stderr, Message(message::kPdfFailed) + u'\n');
            return kExitFailure;
        }
        SaveFileBytes({printed.pdf.constData(), static_cast<std::size_t>(printed.pdf.size())},
                      ToPath(request.target));
    } else {
        SaveFileBytes(page(), ToPath(request.target));
    }
    PrintToConsole(stdout, Message(message::kFileWritten, {ToStd(request.target)}) + u'\n');
    return kExitSuccess;
}

} // namespace tavir
