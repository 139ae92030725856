#pragma once

#include "ui/JahresentnahmeDlg.h"
#include "ui/ListArea.h"

#include <QWidget>

#include <libxml/tree.h>

#include <array>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QToolButton;

namespace tavir {

class UserDialogs;
class XmlDocument;

// The annual totals of the selected station below the lists: the annual withdrawal (or discharge)
// with its sum button (F6), and the maximum daily withdrawal with its day and its find button.
// The fields are shown only for stations whose object kind records a withdrawal or discharge;
// they are stored whenever one of them loses the focus.
class C_Jahreswerte : public QWidget {
    Q_OBJECT
public:
    // Asks which total to take when daily values stand in for missing months.
    // The default is the choice that Enter takes.
    using ChooseTotal = std::function<C_JahresentnahmeDlg::Choice(
        const QString& missingMonths, const QString& withoutDailyValues,
        const QString& withDailyValues, C_JahresentnahmeDlg::Choice defaultChoice)>;

    // The buttons and F6 run their work through runCommand, as the window runs every command.
    C_Jahreswerte(XmlDocument& data, const XmlDocument& reference, UserDialogs& dialogs,
                  C_ListArea::CommandRunner runCommand, QWidget* parent = nullptr);

    // By default the dialog "Berechnung der Jahresentnahme" asks.
    void SetChooseTotal(ChooseTotal choose) { m_chooseTotal = std::move(choose); }

    // Shows the totals of the station (none for 0). Call it with 0 before the document is
    // replaced, so that nothing of the old report is stored into the new one.
    void ShowAnnualTotals(int stationId);
    // Writes the fields into the document for the station shown.
    void StoreAnnualTotals();
    // Adds up the year from the monthly values, daily values standing in for missing months.
    void ComputeAnnualWithdrawal();
    // Finds the largest daily value and its day.
    void FindMaxDailyWithdrawal();

    int stationId() const { return m_stationId; }
    QLabel* jahresentnahmeLabel() const { return m_jahresentnahmeLabel; }
    QLabel* maxTagesentnahmeLabel() const { return m_maxTagesentnahmeLabel; }
    QLineEdit* jahresentnahme() const { return m_jahresentnahme; }
    QLineEdit* maxTagesentnahme() const { return m_maxTagesentnahme; }
    QLineEdit* maxTag() const { return m_maxTag; }
    // The fields and buttons in the order of the row, for Tab.
    QList<QWidget*> TabStops() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* AddToolButton(const char* icon, int tooltip, void (C_Jahreswerte::*operation)());
    // Runs an operation as a command of the window.
    void Run(void (C_Jahreswerte::*operation)());
    // The labels, fields and buttons, in their order in the row.
    std::array<QWidget*, 8> Controls() const;
    void SetLabels(const xmlNode* quantity);
    // The station shown and its withdrawal quantity, or nullptrs when the fields show none.
    xmlNode* Station() const;
    xmlNode* Quantity() const;
    void StoreFor(xmlNode* station, const xmlNode* quantity);
    void FocusAtEnd(QLineEdit* field);

    XmlDocument& m_data;
    const XmlDocument& m_reference;
    UserDialogs& m_dialogs;
    C_ListArea::CommandRunner m_runCommand;
    ChooseTotal m_chooseTotal;
    int m_stationId = 0;
    std::string m_quantityKey; // the withdrawal quantity the fields show

    QLabel* m_jahresentnahmeLabel;
    QLineEdit* m_jahresentnahme;
    QToolButton* m_sum;
    QLabel* m_maxTagesentnahmeLabel;
    QLineEdit* m_maxTagesentnahme;
    QLineEdit* m_maxTag;
    QLabel* m_maxTagLabel;
    QToolButton* m_find;
};

} // namespace tavir
