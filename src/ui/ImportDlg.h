#pragma once

#include "exchange/ClipboardImport.h"
#include "exchange/ImportFile.h"

#include <QDialog>

#include <libxml/tree.h>

#include <cstddef>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace tavir {

class C_ImportTableModel;
class ImportAssignmentMemory;
class UserDialogs;
class XmlDocument;

// "Messdaten aus Zwischenablage importieren": shows the pasted rows as a grid, lets the user say
// by the column headers which column is the date and which the quantities, says below the grid
// which rows it leaves out (other years, days or months given twice, hidden rows), and on "OK"
// replaces the monthly or daily values of the station by the rows: those of the rows' days or
// months, or, when the user chooses so, all of them. The caller reloads its list when the dialog
// ends with Accepted. After ReadFile the rows come from a file instead, "Aktualisieren" reads the
// file again, and a workbook's sheet is chosen above the grid.
class C_ImportDlg : public QDialog {
    Q_OBJECT
public:
    // The reference document and the station (an element of the data document) must outlive the
    // dialog.
    C_ImportDlg(const QString& clipboardText, const XmlDocument& reference, xmlNode* station,
                Liste ziel, UserDialogs& dialogs, QWidget* parent = nullptr);
    ~C_ImportDlg() override;

    // Without a station of a valid object kind there is nothing to import into: the dialog is
    // not shown and counts as cancelled.
    int exec() override;
    // Shows the cells of the file (of its first sheet) instead of the clipboard's. False, after
    // saying why, when the file cannot be read: the dialog is then not to be shown.
    bool ReadFile(const QString& path);
    // "OK": imports, or shows why not and stays open.
    void accept() override;
    // Offers the assignment last chosen for a header line again, and keeps what "OK" takes.
    void SetAssignmentMemory(ImportAssignmentMemory* memory);
    // The grid gives up height where the screen is too small for the whole dialog.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadText(const QString& text);
    // Lists the workbook's sheets again, keeping the chosen one when it is still there.
    bool ListSheets();
    // Reads the chosen sheet (or the text file); on failure the grid keeps what it shows.
    bool ReadSheet();
    // The rows after a new reading or a new choice of separators.
    void ShowSheet(bool keepColumns);
    Dezimaltrennzeichen ChosenSeparator() const;
    // Chooses the separators the rows show, without reading the rows again.
    void ChooseSeparator(Dezimaltrennzeichen separator);
    ImportOptions ChosenOptions() const;
    // Ticks the heading and sets the first row of data as the rows show them, after a reading.
    void ChooseRows();
    // Says below the grid what "OK" would leave out and take, as the options stand.
    void UpdateNotes();
    // Asks what is to be asked before the plan is stored; false when the user does not go on.
    bool ConfirmPlan(const ImportPlan& plan, ImportUmfang& umfang);
    void OpenAssignmentMenu(int column, const QPoint& globalPosition);
    // The menu of the current cell's column, below its header or at the cell.
    void OpenMenuOfCurrentColumn(bool belowHeader);
    // Makes the column beside the current one current (step 0: the first, when there is none).
    void MoveCurrentColumn(int step);
    void SizeColumns();
    void UpdateOkButton();

    const XmlDocument& m_reference;
    const xmlNode* m_station;
    UserDialogs& m_dialogs;
    C_ImportTableModel* m_model;
    QTableView* m_grid;
    QCheckBox* m_ueberschrift;
    QCheckBox* m_ausgeblendete;
    QSpinBox* m_datenAb;
    QRadioButton* m_komma;
    QRadioButton* m_punkt;
    QPushButton* m_ok;
    QLabel* m_notes;
    QMenu* m_menu;
    QLabel* m_caption;
    QLabel* m_sheetLabel;
    QComboBox* m_sheets;
    // The file the rows come from, and its cells as read last.
    std::optional<C_ImportFile> m_file;
    Sheet m_sheet;
    // The header line of the rows shown (its cells), empty when they have none.
    QStringList HeaderLine() const;
    // The menu text of each column's entry.
    QStringList Assignment() const;

    ImportAssignmentMemory* m_memory = nullptr;
    // " - Kennzahl Name" of the station, for the title.
    QString m_stationName;
    // The column whose header opened the menu.
    int m_menuColumn = -1;
};

} // namespace tavir
