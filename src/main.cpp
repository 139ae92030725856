// The program: reads its command line, answers console commands without any desktop, and
// otherwise loads the editor's module, which runs the editor (or the view of a file) as the one
// window of this process.

#include "app/CommandLine.h"
#include "app/FileNameBytes.h"
#include "app/Program.h"
#include "app/ProgramModules.h"
#include "batch/ConsoleCommands.h"

#include <QByteArray>

#include <clocale>
#include <cstdio>
#include <vector>

namespace {

using namespace tavir;

// The arguments the desktop framework sees: the program name and its own options, never a file
// name, which it might take for one of them.
class PlatformArguments {
public:
    PlatformArguments(const char* program, const QStringList& options) {
        m_texts.emplace_back(program);
        for (const QString& option : options) {
            m_texts.push_back(option.toLocal8Bit());
        }
        for (QByteArray& text : m_texts) {
            m_pointers.push_back(text.data());
        }
        m_count = static_cast<int>(m_pointers.size());
        m_pointers.push_back(nullptr);
    }
    int& count() { return m_count; }
    char** values() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_texts;
    std::vector<char*> m_pointers;
    int m_count = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    // System texts (the reasons a file cannot be read or written) in the user's language, in the
    // batch commands as in the window; numbers in files follow the program's own rules.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
#ifdef _WIN32
        arguments << QString::fromLocal8Bit(argv[i]);
#else
        arguments << TextOfFileNameBytes(argv[i]); // file names as the very bytes given
#endif
    }
    const CommandLine commandLine = ParseCommandLine(arguments);
    if (const auto exitCode = RunConsoleCommand(commandLine)) {
        return *exitCode;
    }
    QString failure;
    const EditorModule* editor = LoadEditorModule(failure);
    if (!editor) {
        PrintToConsole(stderr, failure + u'\n');
        return kExitFailure;
    }
    PlatformArguments platformArguments(argc > 0 ? argv[0] : "tavir-quantitativ",
                                        commandLine.platformArguments);
    return editor->runWindow(commandLine, platformArguments.count(), platformArguments.values());
}
