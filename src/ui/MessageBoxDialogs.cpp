/*
 * Puts messages, questions and file choices to the user in modal Qt dialogs and hands the answer
 * back as a plain value. The yes/no questions share Ask, which builds the box, gives its buttons
 * German captions and runs it, while ShowMessage and AskChoice build their own. A box goes through
 * Prepare after its title is set, because the width is measured from that title. A dialog blocks
 * its caller until it is closed, with an arrow cursor requested for that time.
 */
#include "ui/MessageBoxDialogs.h"

#include "app/Program.h"
#include "ui/WaitCursor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <utility>

namespace tavir {
namespace {

// While a modal box is open the wait cursor of a running command must not hide the arrow.
class NormalCursor : public OverrideCursor {
public:
    NormalCursor() : OverrideCursor(Qt::ArrowCursor) {}
};

// Room beside the caption for the window manager's icon and buttons, in lines of the caption.
constexpr int kCaptionDecorationLines = 6;

// Paths and file contents appear in messages; they are never read as markup. The box is made
// wide enough for its whole caption: window managers elide it where Qt's own allowance is short.
void Prepare(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
    QFont captionFont = QApplication::font("QMdiSubWindowTitleBar");
    captionFont.setBold(true);
    const QFontMetrics caption(captionFont);
    // A caption 180 pixels wide in a font 16 pixels high asks for 180 + 6 * 16 = 276 pixels.
    const int width =
        caption.horizontalAdvance(box.windowTitle()) + kCaptionDecorationLines * caption.height();
    // The box takes its size from its grid layout, so a spacer of no height in a new last row,
    // spanning all columns, widens it without adding anything visible. With any other layout the
    // box keeps Qt's own width.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

// Returns the button that ended the box. Qt picks the escape button by role, so Escape gives
// Cancel where the box has it and No in a plain yes/no box.
QMessageBox::StandardButton Ask(QWidget* parent, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton) {
    NormalCursor cursor;
    QMessageBox box(QMessageBox::Question, ProgramTitle(), text, buttons, parent);
    Prepare(box);
    box.setDefaultButton(defaultButton);
    const std::pair<QMessageBox::StandardButton, QString> germanTexts[] = {
        {QMessageBox::Yes, QStringLiteral("&Ja")},
        {QMessageBox::No, QStringLiteral("&Nein")},
        {QMessageBox::Cancel, QStringLiteral("Abbrechen")}};
    for (const auto& [button, text] : germanTexts) {
        // button() gives nullptr for a button the box was not built with, so one table serves both
        // sets of buttons.
        if (QAbstractButton* shown = box.button(button)) {
            shown->setText(text);
        }
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

C_MessageBoxDialogs::C_MessageBoxDialogs(QWidget* parent) : parent_(parent) {}

void C_MessageBoxDialogs::ShowMessage(const QString& text) {
    NormalCursor cursor;
    QMessageBox box(QMessageBox::Information, ProgramTitle(), text, QMessageBox::Ok, parent_);
    Prepare(box);
    box.exec();
}

bool C_MessageBoxDialogs::AskYesNo(const QString& text, bool yesIsDefault) {
    return Ask(parent_, text, QMessageBox::Yes | QMessageBox::No,
               yesIsDefault ? QMessageBox::Yes : QMessageBox::No) == QMessageBox::Yes;
}

UserDialogs::Answer C_MessageBoxDialogs::AskYesNoCancel(const QString& text) {
    switch (Ask(parent_, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

// Returns the index of the chosen entry, or -1 without showing a box when there are no choices.
// The last choice doubles as the way out: with three choices, Escape returns 2. The order of the
// choices therefore matters to the caller.
int C_MessageBoxDialogs::AskChoice(const QString& text, const QStringList& choices) {
    NormalCursor cursor;
    QMessageBox box(QMessageBox::Question, ProgramTitle(), text, QMessageBox::NoButton, parent_);
    Prepare(box);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices) {
        buttons << box.addButton(choice, QMessageBox::AcceptRole);
    }
    if (buttons.isEmpty()) {
        return -1;
    }
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.constFirst()));
    // All buttons have the same role, so Qt could not tell by itself which one Escape means.
    box.setEscapeButton(buttons.constLast());
    box.exec();
    const auto chosen = buttons.indexOf(box.clickedButton());
    return chosen < 0 ? static_cast<int>(buttons.size() - 1) : static_cast<int>(chosen);
}

QString C_MessageBoxDialogs::ChooseFileToOpen(const QString& filter) {
    NormalCursor cursor;
    return QFileDialog::getOpenFileName(parent_, QString(), QString(), filter);
}

// Returns an empty string when the user cancels. The path comes back as chosen: it may name an
// existing file, which the caller has to ask about.
QString C_MessageBoxDialogs::ChooseFileToSave(const QString& title, const QString& proposal,
                                              const QString& filter) {
    NormalCursor cursor;
    QFileDialog dialog(parent_, title, proposal, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The window adds the extension and asks about an existing file itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (QFileInfo(proposal).isAbsolute()) {
        dialog.selectFile(proposal);
    }
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().constFirst()
               : QString();
}

} // namespace tavir
