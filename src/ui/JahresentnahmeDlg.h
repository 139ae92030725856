#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tavir {

// "Berechnung der Jahresentnahme": some months lack a monthly value, and daily values could stand
// in for them. The user takes the total without or with the daily values, or neither.
class C_JahresentnahmeDlg : public QDialog {
    Q_OBJECT
public:
    enum class Choice { WithoutDailyValues = 0, WithDailyValues = 1, Cancel = 2 };

    explicit C_JahresentnahmeDlg(QWidget* parent = nullptr);

    // The months without monthly value ("Jul, Aug") and the two totals, as the user reads them.
    void SetTexts(const QString& missingMonths, const QString& withoutDailyValues,
                  const QString& withDailyValues);
    // The choice that Enter takes at first; without daily values unless set.
    void SetDefaultChoice(Choice choice);
    // Cancel until a button chose; closing the dialog in any other way cancels too.
    Choice choice() const { return m_choice; }

    void reject() override;

private:
    void Choose(Choice choice);

    QPushButton* m_withoutButton;
    QPushButton* m_withButton;
    QLabel* m_hint;
    QLabel* m_without;
    QLabel* m_with;
    Choice m_choice = Choice::Cancel;
};

} // namespace tavir
