// Another editor on a file that a test's window shows too: the editor window wired as the program
// wires it, on a file, with text typed into the facility name. Without --speichern the text is
// never saved, and the recovery test kills the editor once the recovery copy is on disk; with it
// the report is saved as F4 saves it and the editor ends (exit code 0 when it was saved).
// Usage: recovery_editor FILE TEXT [--speichern]

#include "app/Startup.h"
#include "document/Report.h"
#include "document/XmlDocument.h"
#include "ui/JahresberichtDlg.h"
#include "ui/KopfFields.h"
#include "ui/RecoveryOffer.h"
#include "ui/UserDialogs.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>
#include <cstring>

namespace {

using namespace tavir;

// Nobody sits in front of this window: every message goes to stderr for the test's log and
// every question gets the cautious answer.
class AbsentUser : public UserDialogs {
public:
    void ShowMessage(const QString& text) override { Log(text); }
    bool AskYesNo(const QString& text, bool) override {
        Log(text);
        return false;
    }
    Answer AskYesNoCancel(const QString& text) override {
        Log(text);
        return Answer::Cancel;
    }
    int AskChoice(const QString& text, const QStringList& choices) override {
        Log(text);
        return static_cast<int>(choices.size()) - 1;
    }
    QString ChooseFileToOpen(const QString&) override { return {}; }
    QString ChooseFileToSave(const QString&, const QString&, const QString&) override { return {}; }

private:
    static void Log(const QString& text) {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    }
};

} // namespace

int main(int argc, char* argv[]) {
    const bool save = argc == 4 && std::strcmp(argv[3], "--speichern") == 0;
    if (argc != 3 && !save) {
        std::fprintf(stderr, "Aufruf: recovery_editor DATEI TEXT [--speichern]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavir-quantitativ"));

    Report report;
    XmlDocument& data = report.Document();
    XmlDocument reference;
    AbsentUser user;
    if (const QString failure = LoadReferenceData(reference); !failure.isEmpty()) {
        user.ShowMessage(failure);
        return 1;
    }
    C_JahresberichtDlg window(report, reference, user);
    window.show();
    window.Start(QString::fromLocal8Bit(argv[1]));
    if (save) {
        window.kopfFields()->objektname()->setText(QString::fromLocal8Bit(argv[2]));
        window.kopfFields()->ControlsToKopf(data); // as before every command
        return window.SaveReport() ? 0 : 1;
    }
    StartRecovery(window, data, user);
    window.kopfFields()->objektname()->setText(QString::fromLocal8Bit(argv[2]));
    return QApplication::exec();
}
