// The start of the program, each against its anchor in the same run, the two alternately: the
// editor with the large report until its window is shown with the file's name in its title,
// against an empty Qt Widgets window (bench/empty-window) plus libxml2's parse of the file; the
// editor without a file against the empty window; a batch command against xmllint. Needs a
// display with a window manager (bench/start-on-virtual-display.sh).

#include "AgainstParse.h"
#include "ReportGenerator.h"
#include "ReportOnDisk.h"
#include "WindowWatch.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tavir {
namespace {

constexpr double kWindowGoal = 1.3;   // at most this many times the anchor
constexpr double kCommandGoalMs = 10; // at most this much longer than xmllint
constexpr double kWindowTimeout = 60.0;
constexpr std::chrono::milliseconds kSettling{300};
constexpr const char* kEmptyWindowTitle = "Leeres Fenster";

// The runs' own home (settings, file types) and their files, under the user's home: the editor
// opens no file from the temporary folder.
class StartFolder {
public:
    StartFolder() : m_folder(QDir::homePath() + QStringLiteral("/.tavir-start-XXXXXX")) {
        QDir(m_folder.path()).mkdir(QStringLiteral("home"));
    }
    std::string Home() const { return ToStd(m_folder.filePath(QStringLiteral("home"))); }
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = ToStd(m_folder.filePath(ToQt(name)));
        QFile file(ToQt(path));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) !=
                static_cast<qint64>(text.size())) {
            return {};
        }
        return path;
    }

private:
    static std::string ToStd(const QString& text) { return text.toStdString(); }
    static QString ToQt(const std::string& text) { return QString::fromStdString(text); }
    QTemporaryDir m_folder;
};

// The process's environment with the home given, without a platform chosen for Qt; its output
// goes nowhere.
pid_t Spawn(const std::vector<std::string>& command, const std::string& home) {
    std::vector<std::string> environment{"HOME=" + home};
    for (char** variable = environ; *variable; ++variable) {
        if (std::strncmp(*variable, "HOME=", 5) != 0 &&
            std::strncmp(*variable, "QT_QPA_PLATFORM=", 16) != 0) {
            environment.emplace_back(*variable);
        }
    }
    std::vector<char*> arguments;
    for (const std::string& argument : command) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    std::vector<char*> variables;
    for (std::string& variable : environment) {
        variables.push_back(variable.data());
    }
    variables.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, arguments.front(), &actions, nullptr, arguments.data(),
                     variables.data()) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Seconds from the start of the process until its window is shown with title in its title;
// negative when it is not. The process is ended then.
double WindowSeconds(WindowWatch& watch, const std::vector<std::string>& command,
                     const std::string& title, const std::string& home) {
    const auto start = BenchClock::now();
    const pid_t pid = Spawn(command, home);
    if (pid < 0) {
        return -1.0;
    }
    const bool shown = watch.WaitForWindow(pid, title, kWindowTimeout);
    const double seconds = SecondsSince(start);
    // Ended once it has settled: the editor announces the file it shows just after its title
    // names it, under a lock that an end at that moment would leave behind for the next start.
    std::this_thread::sleep_for(kSettling);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return shown ? seconds : -1.0;
}

// Seconds the command takes to its end; negative when it fails.
double CommandSeconds(const std::vector<std::string>& command, const std::string& home) {
    const auto start = BenchClock::now();
    const pid_t pid = Spawn(command, home);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1.0;
    }
    return SecondsSince(start);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Runs subject and anchor alternately, one of each per iteration (after one of each untimed, which
// fills the caches and the home); the counters give their medians in ms.
template <typename Subject, typename Anchor>
bool Alternately(benchmark::State& state, Subject subject, Anchor anchor, const char* anchorName) {
    if (subject() < 0.0 || anchor() < 0.0) {
        state.SkipWithError("the program or its anchor did not start");
        return false;
    }
    std::vector<double> subjects;
    std::vector<double> anchors;
    for (auto _ : state) {
        const double anchorSeconds = anchor();
        const double seconds = subject();
        if (seconds < 0.0 || anchorSeconds < 0.0) {
            state.SkipWithError("the program or its anchor did not start");
            return false;
        }
        subjects.push_back(seconds);
        anchors.push_back(anchorSeconds);
        state.SetIterationTime(seconds);
    }
    state.counters["ms"] = Median(subjects) * 1000.0;
    state.counters[anchorName] = Median(anchors) * 1000.0;
    return true;
}

// The editor's window against the empty window, plus the parse of the file it opens (none:
// without a file).
void EditorWindow(benchmark::State& state, const std::string& file) {
    WindowWatch watch;
    if (!watch.Ready()) {
        state.SkipWithError("needs a display with a window manager");
        return;
    }
    const StartFolder folder;
    std::string path;
    double parse = 0.0;
    if (!file.empty()) {
        path = folder.Write(file, ReadAll(SharedReport().Path()));
        parse = BestParseSeconds(ReadAll(path));
    }
    std::vector<std::string> editor{TAVIR_PROGRAM};
    if (!path.empty()) {
        editor.push_back(path);
    }
    const std::string title = file.empty() ? std::string("TAVIR quantitativ") : file;
    if (!Alternately(
            state, [&] { return WindowSeconds(watch, editor, title, folder.Home()); },
            [&] {
                return WindowSeconds(watch, {TAVIR_EMPTY_WINDOW, kEmptyWindowTitle},
                                     kEmptyWindowTitle, folder.Home());
            },
            "window_ms")) {
        return;
    }
    state.counters["parse_ms"] = parse * 1000.0;
    state.counters["per_anchor"] =
        state.counters["ms"] / (state.counters["window_ms"] + state.counters["parse_ms"]);
    state.counters["goal"] = kWindowGoal;
}

void StartEditorWithLargeReport(benchmark::State& state) {
    EditorWindow(state, "bericht-200.quant");
}

void StartEditorWithoutFile(benchmark::State& state) {
    EditorWindow(state, {});
}

// A batch command against xmllint with the same arguments after its own option.
void BatchCommand(benchmark::State& state, const std::string& option,
                  const std::string& xmllintOption, bool withFile) {
    const StartFolder folder;
    std::vector<std::string> program{TAVIR_PROGRAM, option};
    std::vector<std::string> xmllint{"xmllint", xmllintOption};
    if (withFile) {
        const std::string path = folder.Write("bericht.quant", GenerateLargeReport(2, kBenchYear));
        program.push_back(path);
        xmllint.push_back(path);
    }
    if (!Alternately(
            state, [&] { return CommandSeconds(program, folder.Home()); },
            [&] { return CommandSeconds(xmllint, folder.Home()); }, "xmllint_ms")) {
        return;
    }
    state.counters["over_ms"] = state.counters["ms"] - state.counters["xmllint_ms"];
    state.counters["goal_over_ms"] = kCommandGoalMs;
}

void StartVersion(benchmark::State& state) {
    BatchCommand(state, "--version", "--version", false);
}

// --pruefen of a report with two stations against xmllint --noout of it.
void StartCheck(benchmark::State& state) {
    BatchCommand(state, "--pruefen", "--noout", true);
}

BENCHMARK(StartEditorWithLargeReport)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);
BENCHMARK(StartEditorWithoutFile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(StartVersion)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);
BENCHMARK(StartCheck)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

} // namespace
} // namespace tavir
