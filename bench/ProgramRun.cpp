/*
 * Runs a program as a child process inside a benchmark's folder and reports its wall time and
 * memory. RunProgram discards the output, counts only a clean exit with code 0 as a success and
 * can sample the whole process tree through /proc while it waits. RunWaited forks by hand so that
 * it can read the output through a pipe, note when the first bytes arrive and take the peak memory
 * from the kernel once the child is reaped. Both hide the desktop's variables from the child, and
 * results not obtained keep the initial values of the returned struct.
 */
#include "ProgramRun.h"

#include "AgainstParse.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace tavir {
namespace {

// A file under /proc; empty when its process has gone meanwhile. Read with read(2): its size
// shows as 0, and a stream throws when the process goes while it reads.
std::string ProcFile(const std::string& path) {
    std::string text;
    const int file = open(path.c_str(), O_RDONLY);
    if (file < 0) {
        return text;
    }
    char chunk[4096];
    for (ssize_t got; (got = read(file, chunk, sizeof chunk)) > 0;) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    close(file);
    return text;
}

// Sums over a process tree. Rss counts a shared page in full in every process that maps it, while
// Pss divides it among them, so the Rss sum is normally the larger.
struct TreeMemory {
    double rssMiB = 0.0;
    double pssMiB = 0.0;
};

// The parent of every running process, from /proc/PID/stat (the command in parentheses may hold
// blanks and parentheses itself, so the fields are read after the last one).
std::multimap<pid_t, pid_t> ChildrenOfAll() {
    std::multimap<pid_t, pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        pid_t pid = 0;
        // Entries of /proc that are not processes, such as "self", do not start with a number and
        // are skipped.
        if (std::from_chars(name.data(), name.data() + name.size(), pid).ec != std::errc()) {
            continue;
        }
        const std::string stat = ProcFile(entry.path() / "stat");
        const auto close = stat.rfind(')');
        if (close == std::string::npos || close + 4 >= stat.size()) {
            continue;
        }
        // ") S PPID ..."
        const std::size_t start = stat.find(' ', close + 2) + 1;
        pid_t parent = 0;
        std::from_chars(stat.data() + start, stat.data() + stat.size(), parent);
        children.emplace(parent, pid);
    }
    return children;
}

// Takes one snapshot of the parent links, then sums the root and its descendants. A process that
// ends before its file is read adds nothing, as ProcFile returns an empty text.
TreeMemory MemoryOfTree(pid_t root) {
    const std::multimap<pid_t, pid_t> children = ChildrenOfAll();
    std::vector<pid_t> tree{root};
    // The list grows while it is walked, which yields children, then grandchildren. The index
    // stays valid when push_back reallocates; an iterator would not.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        const auto [first, last] = children.equal_range(tree[i]);
        for (auto child = first; child != last; ++child) {
            tree.push_back(child->second);
        }
    }
    TreeMemory memory;
    for (const pid_t pid : tree) {
        std::istringstream rollup(ProcFile("/proc/" + std::to_string(pid) + "/smaps_rollup"));
        // The first line names the mappings rolled up; then "Key: value kB" a line.
        for (std::string line; std::getline(rollup, line);) {
            std::istringstream fields(line);
            std::string key;
            double kib = 0.0;
            if (!(fields >> key >> kib)) {
                continue;
            }
            if (key == "Rss:") {
                memory.rssMiB += kib / 1024.0;
            } else if (key == "Pss:") {
                memory.pssMiB += kib / 1024.0;
            }
        }
    }
    return memory;
}

} // namespace

ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const BenchFolder& folder, bool sampleMemory) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A child inherits this process's environment, including the offscreen platform that main sets
    // for the window benchmarks.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(variable));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(folder.File("").string()));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    ProgramRun run;
    const auto start = BenchClock::now();
    process.start(program, arguments);
    bool finished = false;
    if (sampleMemory && process.waitForStarted()) {
        const auto pid = static_cast<pid_t>(process.processId());
        // Reading the browser processes' page tables costs them time too: a few samples a second
        // see memory that grows over seconds without slowing what is measured.
        while (!(finished = process.waitForFinished(200)) && SecondsSince(start) < 1500.0) {
            const TreeMemory now = MemoryOfTree(pid);
            run.peakRssMiB = std::max(run.peakRssMiB, now.rssMiB);
            run.peakPssMiB = std::max(run.peakPssMiB, now.pssMiB);
        }
    } else {
        finished = process.waitForFinished(1500000);
    }
    const double seconds = SecondsSince(start);
    // On a timeout, a crash or a nonzero code, seconds is left untouched; callers take a negative
    // value as failure.
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
        run.seconds = seconds;
    }
    return run;
}

namespace {

// The environment of this process without what would lead the program to a desktop.
std::vector<std::string> EnvironmentWithoutDesktop() {
    std::vector<std::string> variables;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        // The equals sign belongs to the prefix, so a variable such as DISPLAYS=1 is kept.
        const bool desktop = variable.starts_with("DISPLAY=") ||
                             variable.starts_with("WAYLAND_DISPLAY=") ||
                             variable.starts_with("QT_QPA_PLATFORM=");
        if (!desktop) {
            variables.emplace_back(variable);
        }
    }
    return variables;
}

// The array that exec expects, ended by a null pointer. It points into the strings, so texts must
// outlive it and stay unchanged.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

// Unlike RunProgram, a nonzero exit still yields a time, with the code in exitCode. There is no
// time limit.
WaitedRun RunWaited(const QString& program, const QStringList& arguments,
                    const BenchFolder& folder) {
    // Everything the child needs is made before the fork: after it, only exec may allocate.
    std::vector<std::string> argumentTexts{program.toStdString()};
    for (const QString& argument : arguments) {
        argumentTexts.push_back(argument.toStdString());
    }
    std::vector<std::string> environmentTexts = EnvironmentWithoutDesktop();
    const std::vector<char*> argv = Pointers(argumentTexts);
    const std::vector<char*> envp = Pointers(environmentTexts);
    const std::string directory = folder.File("").string();
    int output[2];
    // Close-on-exec drops both pipe ends in the new program; the copy that dup2 puts on descriptor
    // 1 does not inherit the flag and stays open.
    if (pipe2(output, O_CLOEXEC) != 0) {
        return {};
    }
    WaitedRun run;
    const auto start = BenchClock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0 || dup2(output[1], 1) < 0 || dup2(null, 2) < 0 ||
            chdir(directory.c_str()) != 0) {
            // _exit skips the exit handlers and stdio buffers copied from the parent, which exit
            // would run and flush a second time.
            _exit(127);
        }
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // The parent must give up its write end, or the read loop below would never see the end of the
    // output.
    close(output[1]);
    if (child < 0) {
        close(output[0]);
        return run;
    }
    char chunk[1 << 16];
    // The pipe is drained before waiting: a child blocked on a full pipe would never exit.
    for (ssize_t got; (got = read(output[0], chunk, sizeof chunk)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        if (run.outputBytes == 0) {
            run.firstOutput = SecondsSince(start);
        }
        run.outputBytes += got;
    }
    close(output[0]);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const double seconds = SecondsSince(start);
    // Linux gives ru_maxrss in KiB, for the largest single process and not as a sum over the tree.
    run.peakRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    // A child killed by a signal gets neither a time nor an exit code.
    if (WIFEXITED(status)) {
        run.seconds = seconds;
        run.exitCode = WEXITSTATUS(status);
    }
    return run;
}

} // namespace tavir
