// The editor's module: the editor's window, or the view window of a file in print mode, as the
// one window of the process.

#include "app/CommandLine.h"
#include "app/FileTypeRegistration.h"
#include "app/Program.h"
#include "app/ProgramModules.h"
#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "document/MessageNumbers.h"
#include "document/Report.h"
#include "document/XmlDocument.h"
#include "reports/TemporaryPage.h"
#include "reports/WebEngineSetup.h"
#include "ui/DruckModus.h"
#include "ui/JahresberichtDlg.h"
#include "ui/MessageBoxDialogs.h"
#include "ui/RecoveryOffer.h"
#include "ui/ViewWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

using namespace tavir;

int RunWindow(CommandLine commandLine, int& argc, char** argv) {
    PrepareWebEngineProcess();
    PrepareViewGraphics();
    QApplication application(argc, argv);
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

extern "C" Q_DECL_EXPORT const void* tavir_editor_module() {
    static const EditorModule functions{RunWindow};
    return &functions;
}
