#include "ui/AboutDlg.h"

#include "app/Program.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace tavir {

C_AboutDlg::C_AboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Message(101));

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
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(title, 0, 1);
    layout->addWidget(notice, 1, 1);
    layout->addWidget(buttons, 2, 0, 1, 2);
    setMinimumWidth(420);
}

} // namespace tavir
