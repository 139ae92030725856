/*
 * Builds the information dialog: icon, program title, a notice on the program's purpose, a hint to
 * manual and examples, and an OK button. Everything is set up in the constructor, and the only
 * behaviour is that OK closes the dialog.
 */
#include "ui/AboutDlg.h"

#include "app/Program.h"
#include "app/ProgramData.h"
#include "document/MessageNumbers.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace tavir {

C_AboutDlg::C_AboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Message(message::kAboutTitle));

    // Each widget gets the dialog as its parent, which deletes it; none needs freeing here.
    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/tavir-quantitativ.svg")).pixmap(32, 32));
    auto* title = new QLabel(ProgramTitle(), this);
    auto* notice = new QLabel(
        QStringLiteral(
            "Erfassung, Prüfung und Austausch des Jahresberichts der quantitativen "
            "Messdaten einer Wasserversorgungsanlage.\n\n"
            "Die Daten werden als XML-Datei (*.quant) gespeichert; die Schnittstellendatei "
            "(*.wve) geht an die zuständige Wasserbehörde."),
        this);
    notice->setWordWrap(true);
    // The examples lie in the data folder of an installed program; a build tree has none.
    const QString exampleFolder = ProgramDataFolder() + QStringLiteral("examples");
    QString guide = QStringLiteral("Das Handbuch zeigt „Hilfe (F1)“.");
    // The folder is looked up each time the dialog is made. If it exists, the sentence on the
    // examples goes before the one on the manual; otherwise the latter stands alone.
    if (QDir(exampleFolder).exists()) {
        guide.prepend(QStringLiteral("Beispiele, die die Prüfung bestehen, liegen im Ordner\n%1\n")
                          .arg(QDir::toNativeSeparators(exampleFolder)));
    }
    // Plain text: the folder's name is shown as it is, never read as markup.
    auto* examples = new QLabel(guide, this);
    examples->setTextFormat(Qt::PlainText);
    examples->setWordWrap(true);
    // Lets the user mark the folder's path and copy it.
    examples->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // The icon spans the rows of title and notice in the first column, while the button row below
    // spans both columns.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(title, 0, 1);
    layout->addWidget(notice, 1, 1);
    layout->addWidget(examples, 2, 1);
    layout->addWidget(buttons, 3, 0, 1, 2);
    setMinimumWidth(420);
}

} // namespace tavir
