// The first run of the recovery test: the editor window wired as the program wires it, on a
// file, with text typed into the facility name and never saved. The test kills it once the
// recovery copy is on disk. Usage: recovery_editor FILE TEXT

#include "app/Startup.h"
#include "document/XmlDocument.h"
#include "ui/JahresberichtDlg.h"
#include "ui/KopfFields.h"
#include "ui/RecoveryOffer.h"
#include "ui/UserDialogs.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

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
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: recovery_editor DATEI TEXT\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavir-quantitativ"));

    XmlDocument data;
    XmlDocument reference;
    AbsentUser user;
    if (const QString failure = LoadReferenceData(reference); !failure.isEmpty()) {
        user.ShowMessage(failure);
        return 1;
    }
    C_JahresberichtDlg window(data, reference, user);
    window.show();
    window.Start(QString::fromLocal8Bit(argv[1]));
    StartRecovery(window, data, user);
    window.kopfFields()->objektname()->setText(QString::fromLocal8Bit(argv[2]));
    return QApplication::exec();
}
