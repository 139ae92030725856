// The editor with a small and with a large report: selecting a station and committing a cell must
// cost the same in both, and opening the large report must stay close to parsing it.

#include "AgainstParse.h"
#include "ReportGenerator.h"

#include "app/Startup.h"
#include "check/Pruefung.h"
#include "document/Report.h"
#include "document/ReportSnapshot.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"
#include "exchange/ClipboardImport.h"
#include "ui/JahresberichtDlg.h"
#include "ui/ListArea.h"
#include "ui/MsListe.h"
#include "ui/UndoCommands.h"
#include "ui/UserDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

namespace tavir {
namespace {

// A user who says no to everything: the benchmarks never wait for an answer.
class NoDialogs : public UserDialogs {
public:
    void ShowMessage(const QString&) override {}
    bool AskYesNo(const QString&, bool) override { return false; }
    Answer AskYesNoCancel(const QString&) override { return Answer::No; }
    int AskChoice(const QString&, const QStringList& choices) override {
        return static_cast<int>(choices.size()) - 1;
    }
    QString ChooseFileToOpen(const QString&) override { return {}; }
    QString ChooseFileToSave(const QString&, const QString&, const QString&) override { return {}; }
};

// A report of that many stations on disk, kept for the whole run.
QString ReportPath(int stations) {
    static QTemporaryDir folder(QDir::homePath() + QStringLiteral("/.tavir-bench-XXXXXX"));
    static std::map<int, QString> paths;
    auto& path = paths[stations];
    if (path.isEmpty()) {
        path = folder.filePath(QStringLiteral("bericht-%1.quant").arg(stations));
        QFile file(path);
        const std::string text = GenerateLargeReport(stations, 2023);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) !=
                static_cast<qint64>(text.size())) {
            path.clear();
        }
    }
    return path;
}

struct Editor {
    Report report;
    XmlDocument reference;
    NoDialogs dialogs;
    std::unique_ptr<C_JahresberichtDlg> window;

    Editor() {
        LoadReferenceData(reference);
        window = std::make_unique<C_JahresberichtDlg>(report, reference, dialogs);
    }
};

void OpenInWindow(benchmark::State& state) {
    const QString path = ReportPath(static_cast<int>(state.range(0)));
    Editor editor;
    for (auto _ : state) {
        if (!editor.window->OpenReport(path)) {
            state.SkipWithError("the report was refused");
            break;
        }
    }
}

// Seconds one call of step takes.
template <typename Step> double Timed(Step step) {
    const auto start = BenchClock::now();
    step();
    return SecondsSince(start);
}

// A station switch stays below a twentieth of parsing the large report: instant for the user.
void SelectStation(benchmark::State& state) {
    Editor editor;
    editor.window->OpenReport(ReportPath(static_cast<int>(state.range(0))));
    C_MsListe& stations = *editor.window->lists()->stations();
    int row = 0;
    AgainstParse(
        state, "",
        [&] {
            // The first two stations in turn: one with measuring points, one without.
            row = 1 - row;
            return Timed([&] { stations.SelectCell(row, 0, true); });
        },
        0.05);
}

// A committed cell stays below a hundredth of the parse, whatever the report's size.
void CommitCell(benchmark::State& state) {
    Editor editor;
    editor.window->OpenReport(ReportPath(static_cast<int>(state.range(0))));
    C_MsListe& stations = *editor.window->lists()->stations();
    int round = 0;
    AgainstParse(
        state, "",
        [&] {
            return Timed([&] {
                stations.SelectCell(0, 2, true);
                stations.GetEditEditor(2)->setText(QStringLiteral("Brunnen %1").arg(++round));
                stations.CommitCurrentCell();
            });
        },
        0.01);
}

void SwitchStationShowingDays(benchmark::State& state) {
    Editor editor;
    editor.window->OpenReport(ReportPath(static_cast<int>(state.range(0))));
    C_ListArea& lists = *editor.window->lists();
    lists.ShowLowerList(Liste::Tageswerte);
    int row = 0;
    for (auto _ : state) {
        row = 1 - row;
        lists.stations()->SelectCell(row, 0, true);
    }
}

void LoadMonthOfDays(benchmark::State& state) {
    Editor editor;
    editor.window->OpenReport(ReportPath(static_cast<int>(state.range(0))));
    C_ListArea& lists = *editor.window->lists();
    lists.ShowLowerList(Liste::Tageswerte);
    int month = 1;
    for (auto _ : state) {
        month = month % 12 + 1;
        lists.ShowMonth(month);
    }
}

// A year of daily values pasted for the first station.
void ImportYearOfDays(benchmark::State& state) {
    Editor editor;
    editor.window->OpenReport(ReportPath(static_cast<int>(state.range(0))));
    std::string text;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 28; ++day) {
            text += std::to_string(day) + "." + std::to_string(month) + ".\t" +
                    std::to_string(day * month) + ",5\n";
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        editor.window->OpenReport(ReportPath(static_cast<int>(state.range(0))));
        xmlNode* station = SelectSingleNode(editor.report.Document().node(), "//messstelle");
        state.ResumeTiming();
        C_ClipboardImport import(editor.reference, station, Liste::Tageswerte);
        import.ReadText(text);
        if (!import.Import({}, ImportUmfang::AlleWerte).empty()) {
            state.SkipWithError("the paste was refused");
            break;
        }
    }
}

// After an undo, a check and an import the window shows only what changed under the lists: the
// same work for a small and a large report.
void UndoInWindow(benchmark::State& state) {
    Editor editor;
    editor.window->OpenReport(ReportPath(static_cast<int>(state.range(0))));
    C_MsListe& stations = *editor.window->lists()->stations();
    stations.SelectCell(0, 2, true);
    stations.GetEditEditor(2)->setText(QStringLiteral("Brunnen neu"));
    stations.CommitCurrentCell();
    auto* undo = editor.window->findChild<C_UndoCommands*>();
    for (auto _ : state) {
        undo->Undo();
        undo->Redo();
    }
}

void ListsAfterCheck(benchmark::State& state) {
    Editor editor;
    editor.window->OpenReport(ReportPath(static_cast<int>(state.range(0))));
    C_ListArea& lists = *editor.window->lists();
    lists.ShowLowerList(Liste::Monatswerte);
    xmlNode* value = SelectSingleNode(editor.report.Document().node(), "//monatswerte/mw");
    for (auto _ : state) {
        state.PauseTiming();
        // A number typed with a point, which the check stores with a comma.
        SetAttr(value, "mg_Entn", "12.5");
        lists.ForgetChanges();
        C_Pruefung(editor.report.Document(), editor.reference).Pruefe();
        state.ResumeTiming();
        lists.ShowChanges();
    }
}

void ListsAfterImport(benchmark::State& state) {
    Editor editor;
    editor.window->OpenReport(ReportPath(static_cast<int>(state.range(0))));
    C_ListArea& lists = *editor.window->lists();
    lists.ShowLowerList(Liste::Tageswerte);
    xmlNode* station = SelectSingleNode(editor.report.Document().node(), "//messstelle");
    for (auto _ : state) {
        state.PauseTiming();
        lists.ForgetChanges();
        C_ClipboardImport import(editor.reference, station, Liste::Tageswerte);
        import.ReadText("3.1.\t5,5\n4.1.\t6,5\n");
        import.Import({}, ImportUmfang::AlleWerte);
        state.ResumeTiming();
        lists.ShowChanges();
    }
}

// Typing in the report of 800 stations: the window's part of a recovery copy (the stations
// changed since the last copy, serialized anew) never keeps it more than 20 ms; the whole
// report serialized, as before, is the anchor.
void RecoveryCopyWhileTyping(benchmark::State& state) {
    XmlDocument data;
    std::string message;
    if (!LoadXmlResource(data, GenerateLargeReport(static_cast<int>(state.range(0)), 2023), 0,
                         message)) {
        state.SkipWithError(message.c_str());
        return;
    }
    const std::vector<xmlNode*> values = SelectNodes(data.node(), "//monatswerte/mw");
    ReportSnapshot snapshot(data);
    while (!snapshot.Prepare(std::chrono::milliseconds(8))) {
    }
    const double whole = Timed([&] { XmlFileBytes(data); });
    double longest = 0.0;
    std::size_t typed = 0;
    for (auto _ : state) {
        ++typed;
        SetAttr(values[typed * 97 % values.size()], "mg_Entn", std::to_string(typed) + ",5");
        const double seconds = Timed([&] { snapshot.Take(); });
        longest = std::max(longest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["longest_ms"] = longest * 1000.0;
    state.counters["whole_ms"] = whole * 1000.0;
    state.counters["goal_ms"] = 20.0;
}

BENCHMARK(OpenInWindow)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SelectStation)->Arg(2)->Arg(200)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(CommitCell)->Arg(2)->Arg(200)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(SwitchStationShowingDays)->Arg(2)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadMonthOfDays)->Arg(2)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(ImportYearOfDays)->Arg(2)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(UndoInWindow)->Arg(2)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListsAfterCheck)->Arg(2)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(ListsAfterImport)->Arg(2)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(RecoveryCopyWhileTyping)
    ->Arg(800)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(200);

} // namespace
} // namespace tavir
