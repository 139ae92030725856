// The program: reads its command line, answers console commands without any desktop, and
// otherwise runs the editor (or the view of a file) as the one window of this process.

#include "app/CommandLine.h"
#include "app/FileTypeRegistration.h"
#include "app/Program.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "batch/ConsoleCommands.h"
#include "document/MessageNumbers.h"
#include "document/Report.h"
#include "document/XmlDocument.h"
#include "reports/TemporaryPage.h"
#include "reports/WebEngineSetup.h"
#include "ui/DruckModus.h"
#include "ui/JahresberichtDlg.h"
#include "ui/MessageBoxDialogs.h"
#include "ui/RecoveryOffer.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <clocale>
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

int RunWindow(CommandLine commandLine, PlatformArguments& arguments) {
    PrepareWebEngine();
    QApplication application(arguments.count(), arguments.values());
    QApplication::setApplicationName(QStringLiteral("tavir-quantitativ"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tavir-quantitativ.svg")));
    InstallGermanFrameworkTexts();
    // What a view window killed outright left in the temporary folder.
    RemoveLeftoverPages();

    // Titles name files by their absolute path, as the user gave it.
    if (!commandLine.fileName.isEmpty()) {
        commandLine.fileName = QFileInfo(commandLine.fileName).absoluteFilePath();
    }
    const bool print = commandLine.mode == CommandLine::Mode::Print;
    // Before anything else: one process shows a file, however its path is written, and a start
    // that finds it shown hands over.
    C_InstanceServer instanceServer;
    if (!commandLine.fileName.isEmpty() &&
        !instanceServer.ClaimFile(print ? Message(message::kViewTitle) : ProgramTitle(),
                                  commandLine.fileName)) {
        return 0;
    }

    C_MessageBoxDialogs dialogs;
    if (!CheckXmlComponent()) {
        return 1;
    }
    const QStringList dataDirs =
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    const QString registration = RegisterFileTypes(QCoreApplication::applicationFilePath(),
                                                   dataDirs.value(0), dataDirs.mid(1));
    if (!registration.isEmpty()) {
        dialogs.ShowMessage(registration);
    }

    Report report;
    XmlDocument& data = report.Document();
    XmlDocument reference;
    if (const QString failure = LoadReferenceData(reference); !failure.isEmpty()) {
        dialogs.ShowMessage(failure);
        return 1;
    }
    if (print) {
        // A second "Ansicht/Drucken" of the same file brings this window to the front.
        instanceServer.SetFile(Message(message::kViewTitle), commandLine.fileName);
        QObject::connect(&instanceServer, &C_InstanceServer::activationRequested, [] {
            if (QWidget* window = QApplication::activeModalWidget()) {
                window->raise();
                window->activateWindow();
            }
        });
        DruckModus(commandLine.fileName, data, reference, dialogs);
        return 0;
    }

    C_JahresberichtDlg window(report, reference, dialogs);
    dialogs.SetParentWidget(&window);
    QObject::connect(
        &window, &C_JahresberichtDlg::shownFileChanged, &instanceServer,
        [&instanceServer](const QString& path) { instanceServer.SetFile(ProgramTitle(), path); });
    QObject::connect(&instanceServer, &C_InstanceServer::activationRequested, &window,
                     &C_JahresberichtDlg::Activate);
    window.show();
    window.Start(commandLine.mode == CommandLine::Mode::Open ? commandLine.fileName : QString());
    StartRecovery(window, data, dialogs);
    return QApplication::exec();
}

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
    PlatformArguments platformArguments(argc > 0 ? argv[0] : "tavir-quantitativ",
                                        commandLine.platformArguments);
    return RunWindow(commandLine, platformArguments);
}
