/*
 * Asks the user which of two annual totals to take and keeps the answer for the caller. The
 * constructor builds all widgets once, with empty values in the texts; the caller then sets the
 * texts and the default, runs the dialog and reads choice(). The three buttons and reject() all
 * end in Choose, which stores the answer before it closes the dialog.
 */
#include "ui/JahresentnahmeDlg.h"

#include "app/Program.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavir {

C_JahresentnahmeDlg::C_JahresentnahmeDlg(QWidget* parent)
    : QDialog(parent),
      m_withoutButton(new QPushButton(QStringLiteral("ohne Tageswerte berechnen"), this)),
      m_withButton(new QPushButton(QStringLiteral("mit Tageswerten berechnen"), this)),
      m_hint(new QLabel(this)), m_without(new QLabel(this)), m_with(new QLabel(this)) {
    setWindowTitle(ProgramTitle());
    // Takes the question mark button out of the title bar, which Qt can otherwise show on dialogs.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    QPushButton* const without = m_withoutButton;
    QPushButton* const with = m_withButton;
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(without, &QPushButton::clicked, this, [this] { Choose(Choice::WithoutDailyValues); });
    connect(with, &QPushButton::clicked, this, [this] { Choose(Choice::WithDailyValues); });
    connect(cancel, &QPushButton::clicked, this, [this] { Choose(Choice::Cancel); });
    for (QPushButton* button : {without, cancel, with}) {
        button->setAccessibleName(button->text());
    }
    m_hint->setWordWrap(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(without);
    buttons->addWidget(with);
    buttons->addStretch();
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Hinweis zur Berechnung der Jahresentnahme:"), this));
    layout->addWidget(m_hint);
    layout->addSpacing(m_hint->fontMetrics().height() / 2);
    layout->addWidget(m_without);
    layout->addWidget(m_with);
    layout->addSpacing(m_hint->fontMetrics().height());
    layout->addLayout(buttons);
    // The window follows the layout's size hint, so it grows or shrinks when SetTexts puts in
    // longer or shorter texts, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Tab follows the row as it is seen, so that Tab and Enter after the default choose the other
    // total and never cancel.
    setTabOrder(without, with);
    setTabOrder(with, cancel);
    SetTexts(QString(), QString(), QString());
    SetDefaultChoice(Choice::WithoutDailyValues);
}

void C_JahresentnahmeDlg::SetDefaultChoice(Choice choice) {
    // Any value other than WithDailyValues, Cancel included, makes the button without daily values
    // the default.
    QPushButton* const chosen = choice == Choice::WithDailyValues ? m_withButton : m_withoutButton;
    chosen->setDefault(true);
    // The focus too: a focused button would take Enter for itself.
    chosen->setFocus(Qt::OtherFocusReason);
}

void C_JahresentnahmeDlg::SetTexts(const QString& missingMonths, const QString& withoutDailyValues,
                                   const QString& withDailyValues) {
    m_hint->setText(
        QStringLiteral("Für die Monate %1 liegt kein Monatswert zur Entnahme vor.\nMöchten Sie für "
                       "diese Monate vorliegende Tageswerte berücksichtigt haben, klicken Sie "
                       "\"mit Tageswerten berechnen\", anderenfalls wählen Sie \"ohne Tageswerte "
                       "berechnen\".")
            .arg(missingMonths));
    // Wide enough that the hint does not break into a narrow column.
    m_hint->setMinimumWidth(m_hint->fontMetrics().averageCharWidth() * 70);
    m_without->setText(
        QStringLiteral("Jahresentnahme ohne Tageswerte: %1 m³/a").arg(withoutDailyValues));
    m_with->setText(QStringLiteral("Jahresentnahme mit Tageswerte: %1 m³/a").arg(withDailyValues));
}

// QDialog calls this for Escape and when the window is closed, so those ways out record Cancel as
// well, even if an earlier run of the same dialog left another choice.
void C_JahresentnahmeDlg::reject() {
    Choose(Choice::Cancel);
}

// The choice is stored first because done() ends exec() and emits the dialog's signals, and
// whoever reacts to them may already read choice().
void C_JahresentnahmeDlg::Choose(Choice choice) {
    m_choice = choice;
    // The choice is the answer; the dialog's own result says only that it closed.
    done(choice == Choice::Cancel ? Rejected : Accepted);
}

} // namespace tavir
