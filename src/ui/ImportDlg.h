#pragma once

#include "exchange/ClipboardImport.h" // ImportZiel

#include <QDialog>

#include <libxml/tree.h>

#include <cstddef>

class QCheckBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;

namespace tavir {

class C_ImportTableModel;
class UserDialogs;
class XmlDocument;

// "Messdaten aus Zwischenablage importieren": shows the pasted rows as a grid, lets the user say
// by the column headers which column is the date and which the quantities, and on "OK" replaces
// all monthly or all daily values of the station by the rows. The caller reloads its list when
// the dialog ends with Accepted.
class C_ImportDlg : public QDialog {
    Q_OBJECT
public:
    // The reference document and the station (an element of the data document) must outlive the
    // dialog.
    C_ImportDlg(const QString& clipboardText, const XmlDocument& reference, xmlNode* station,
                ImportZiel ziel, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~C_ImportDlg() override;

    // Without a station of a valid object kind there is nothing to import into: the dialog is
    // not shown and counts as cancelled.
    int exec() override;
    // "OK": imports, or shows why not and stays open.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadText(const QString& text);
    void OpenAssignmentMenu(int column, const QPoint& globalPosition);
    void SizeColumns();
    void UpdateOkButton();

    UserDialogs& m_dialogs;
    C_ImportTableModel* m_model;
    QTableView* m_grid;
    QCheckBox* m_ueberschrift;
    QRadioButton* m_komma;
    QRadioButton* m_punkt;
    QPushButton* m_ok;
    QMenu* m_menu;
    // The column whose header opened the menu.
    int m_menuColumn = -1;
};

} // namespace tavir
