#pragma once

#include "ui/EditListCtrl.h"

#include <libxml/tree.h>

namespace tavir {

class UserDialogs;
class Report;
class XmlDocument;

// The report's measuring stations and water intakes: running number, station code, name, name
// of the extraction plant and remark, one messstelle element per row, edited in place. The
// selected row decides which station the lower part of the main window shows.
class C_MsListe : public C_EditListCtrl {
    Q_OBJECT
public:
    C_MsListe(Report& report, const XmlDocument& reference, UserDialogs& dialogs,
              QWidget* parent = nullptr);

    // Refills the rows from the document and selects the first; false after a document failure.
    bool LoadStations();
    // Shows the station in the row as the document holds it now.
    void ShowStation(int row, const xmlNode* station);
    void MoveStationUp();
    void MoveStationDown();
    // Appends a copy of the selected station with fresh IDs; the copy, or nullptr when there was
    // nothing to copy. The owner reloads the stations afterwards.
    xmlNode* CopySelectedStation();

    // The selected row and its station's ID; -1 and 0 when no row is selected.
    int SelectedRow() const;
    int SelectedStationId() const;

    xmlNode* GetOrCreateRowElement(int row);
    // Asks message::kObjektartAendernFragen when the station had a kind, then drops what the new
    // kind does not record.
    bool ChangeObjectKind(xmlNode* station, int oldKind, int newKind);

signals:
    // The selected station is another one, or its object kind or element changed.
    void stationChanged();

protected:
    bool BuildColumns() override;
    QString CommitCell(int row, int column, const QString& text, int comboIndex) override;
    void OnRowInserted(int row) override;
    void OnRowDeleted(int row) override;
    bool IsRowEmpty(int row) const override;
    xmlNode* GetRowElement(int row) const override;
    int ColumnOfAttribute(const std::string& attribute) const override;

private:
    void NotifyOwnerChanged() { emit stationChanged(); }
    void NumberRowsFrom(int row);
    // Swaps the stations of rows first and first + 1, in the document and in the list; the
    // cursor goes to selectRow.
    void SwapStations(int first, int selectRow);

    Report& m_report;
    XmlDocument& m_data;
    const XmlDocument& m_reference;
    UserDialogs& m_dialogs;
};

} // namespace tavir
