// Start-up: command line, one instance per file, file types, reference data, then the window.

#include "app/CommandLine.h"
#include "app/FileTypeRegistration.h"
#include "app/Program.h"
#include "app/SingleInstance.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "ui/JahresberichtDlg.h"
#include "ui/MessageBoxDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <libxml/parser.h>

#include <cstdio>

namespace {

using namespace tavir;

constexpr int kReferenceData = 143;

// The XML library is linked into the program, so checking it means creating one document.
bool CheckXmlComponent() {
    // The macro compares the libxml2 version of the headers with that of the library in use, so it
    // has to run before the first call that creates a document.
    LIBXML_TEST_VERSION
    const XmlDocPtr probe(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    return probe != nullptr;
}

// Fills reference from the built-in resource. On failure it shows one message itself and returns
// false, so main just ends with exit code 1 and adds no text of its own.
bool LoadReferenceData(XmlDocument& reference, UserDialogs& dialogs) {
    QFile resource(QStringLiteral(":/InitDaten.xml"));
    const QByteArray text = resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
    std::string message;
    // A resource that does not open and an empty one both give an empty text. The load is then
    // skipped and message stays empty, which is why message 217 takes its place below.
    if (!text.isEmpty() &&
        LoadXmlResource(reference, std::string_view(text.constData(), text.size()), kReferenceData,
                        message)) {
        return true;
    }
    dialogs.ShowMessage(message.empty() ? Message(217, {kReferenceData}) : ToQt(message));
    return false;
}

// Writes in the local 8-bit encoding and returns 0, which main hands on as the exit code.
int PrintText(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // No QApplication exists yet, so the arguments are converted by hand, from index 1 to leave
    // out the program name. Version and help can thus answer and end without a graphical session.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    CommandLine commandLine = ParseCommandLine(arguments);
    if (commandLine.mode == CommandLine::Mode::Version) {
        return PrintText(ProgramTitle() + QStringLiteral("\n"));
    }
    if (commandLine.mode == CommandLine::Mode::Help) {
        return PrintText(Message(5004));
    }
    // Titles name files by their absolute path, so every start finds the same window.
    if (!commandLine.fileName.isEmpty()) {
        commandLine.fileName = QFileInfo(commandLine.fileName).absoluteFilePath();
    }
    const bool print = commandLine.mode == CommandLine::Mode::Print;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavir-quantitativ"));
    QApplication::setApplicationDisplayName(ProgramTitle());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tavir-quantitativ.png")));

    // A print start looks for a window titled with message 104 instead of the program title, so an
    // editor window showing the same file does not stop it. A start without a file skips the
    // search and goes on to open a further window.
    if (!commandLine.fileName.isEmpty() &&
        ActivateOtherInstance(
            TitleWithFile(print ? Message(104) : ProgramTitle(), commandLine.fileName))) {
        return 0;
    }

    C_MessageBoxDialogs dialogs;
    if (!CheckXmlComponent()) {
        return 1;
    }
    const QString registration =
        RegisterFileTypes(QCoreApplication::applicationFilePath(),
                          QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // A text from the registration is shown, but the start goes on.
    if (!registration.isEmpty()) {
        dialogs.ShowMessage(registration);
    }

    // Both documents are declared before the window, so they are destroyed after it; keep this
    // order, as the window is constructed on them.
    XmlDocument data;
    XmlDocument reference;
    if (!LoadReferenceData(reference, dialogs)) {
        return 1;
    }
    if (print) {
        dialogs.ShowMessage(Message(5003));
        return 0;
    }

    C_InstanceServer instanceServer;
    C_JahresberichtDlg window(data, reference, dialogs);
    dialogs.SetParentWidget(&window);
    // The connections are made before Start, so that a title changed while a file is opened
    // already reaches the instance server. The second connection leads back: a request received
    // there activates this window.
    QObject::connect(&window, &QWidget::windowTitleChanged, &instanceServer,
                     &C_InstanceServer::SetTitle);
    QObject::connect(&instanceServer, &C_InstanceServer::activationRequested, &window,
                     &C_JahresberichtDlg::Activate);
    window.show();
    window.Start(commandLine.mode == CommandLine::Mode::Open ? commandLine.fileName : QString());
    return QApplication::exec();
}
