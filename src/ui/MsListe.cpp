/*
 * Lists the stations of the document and keeps rows, elements and the owner in step. A row reaches
 * its element through its ID, and 0 means that it has none yet; committing a first value creates
 * it. Changes that matter to the owner, such as a new kind, a new element or a removed one, are
 * signalled only after row ID and document are up to date, so a slot that asks for the selected
 * station gets the current answer. Column 0 is a running number that belongs to the position, not
 * to the station.
 */
#include "ui/MsListe.h"

#include "app/Program.h"
#include "document/ElementIds.h"
#include "document/MessageNumbers.h"
#include "document/Messstelle.h"
#include "document/Report.h"
#include "document/ReportRows.h"
#include "document/StationEdits.h"
#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"
#include "ui/AttributeColumns.h"
#include "ui/ShowFailures.h"
#include "ui/UserDialogs.h"
#include "ui/WaitCursor.h"

#include <QItemSelectionModel>

namespace tavir {
namespace {

constexpr int kKennzahl = 1;

// Formats a copy, so the separators exist only on screen; CommitCell strips the slashes again
// before it stores the code.
QString ShownKennzahl(const std::string& stored) {
    std::string shown = stored;
    FormatKennzahl(shown);
    return ToQt(shown);
}

} // namespace

C_MsListe::C_MsListe(Report& report, const XmlDocument& reference, UserDialogs& dialogs,
                     QWidget* parent)
    : C_EditListCtrl(parent, &report.Document()), m_report(report), m_data(report.Document()),
      m_reference(reference), m_dialogs(dialogs) {}

bool C_MsListe::BuildColumns() {
    WaitCursor wait;
    C_EditListCtrl::BuildColumns();
    AppendAttributeColumns(*this, kMessstellenSpalten, 1);
    FirstCell();
    return true;
}

bool C_MsListe::LoadStations() {
    WaitCursor wait;
    setUpdatesEnabled(false);
    DeleteAllRows();
    const bool loaded = ShowFailures(m_dialogs, [this] {
        for (const xmlNode* station : SelectNodes(m_data.node(), ".//messstelle")) {
            const std::string id = GetAttrText(station, "ID");
            if (id.empty()) {
                continue;
            }
            const int row = InsertEmptyRow(rowCount());
            // Numbered by row, not by element, so skipped stations leave no gap.
            SetCellText(row, 0, QString::number(row + 1));
            SetRowId(row, LeadingInteger(id));
            ShowStation(row, station);
        }
    });
    // Reached after a failure as well, which ShowFailures turns into a false result; without this
    // line the list would stay frozen.
    setUpdatesEnabled(true);
    AutoSizeColumns();
    SelectCell(0, 0, true);
    return loaded;
}

void C_MsListe::ShowStation(int row, const xmlNode* station) {
    SetCellText(row, kKennzahl, ShownKennzahl(GetAttrText(station, "kennzahl")));
    ShowAttributes(*this, row, station, kMessstellenSpalten, kKennzahl + 1);
}

bool C_MsListe::IsRowEmpty(int row) const {
    if (row < 0 || row >= rowCount()) {
        return true;
    }
    // Column 0 is left out because it holds the running number, which would make every row look
    // filled.
    for (int column = 1; column < columnCount(); ++column) {
        if (!CellText(row, column).isEmpty()) {
            return false;
        }
    }
    return true;
}

xmlNode* C_MsListe::GetRowElement(int row) const {
    return RowId(row) == 0 ? nullptr : FindMessstelleById(m_data, RowId(row));
}

int C_MsListe::ColumnOfAttribute(const std::string& attribute) const {
    return AttributeColumnIndex(kMessstellenSpalten, attribute);
}

void C_MsListe::OnRowInserted(int row) {
    SetCellText(row, 0, QString::number(row + 1));
    if (row > 0) {
        SelectCell(row, kKennzahl, true);
    }
}

void C_MsListe::OnRowDeleted(int row) {
    if (row >= 0 && row < rowCount() && RowId(row) != 0) {
        ShowFailures(m_dialogs, [&] { Report::RemoveRow(FindMessstelleById(m_data, RowId(row))); });
        // Cleared before the signal, so that a slot asking for this row's station gets 0 and not
        // the ID of the removed element.
        SetRowId(row, 0);
        NotifyOwnerChanged();
    }
    // With three rows and row 0 going, rows 1 and 2 are renumbered to 1 and 2, the numbers they
    // need once they have moved up.
    NumberRowsFrom(row + 1);
}

void C_MsListe::NumberRowsFrom(int row) {
    // Called before the row above goes: each row takes the number of its coming position.
    for (int below = row; below < rowCount(); ++below) {
        SetCellText(below, 0, QString::number(below));
    }
}

xmlNode* C_MsListe::GetOrCreateRowElement(int row) {
    if (RowId(row) != 0) {
        return GetRowElement(row);
    }
    xmlNode* station = m_report.CreateRow(Liste::Messstellen);
    if (!station) {
        return nullptr;
    }
    // The ID is set before the owner is told, as SelectedStationId reads it from the row.
    SetRowId(row, ElementId(station));
    SetCellText(row, 0, QString::number(row + 1));
    if (row == SelectedRow()) {
        NotifyOwnerChanged();
    }
    return station;
}

QString C_MsListe::CommitCell(int row, int column, const QString& text, int /*comboIndex*/) {
    QString value = text.trimmed();
    // Column 0 is refused because the running number is not stored, and an empty text in a row
    // without an element creates no station.
    if (row < 0 || row >= rowCount() || column < 1 || column >= columnCount() ||
        (RowId(row) == 0 && value.isEmpty())) {
        return value;
    }
    ShowFailures(m_dialogs, [&] {
        xmlNode* station = GetOrCreateRowElement(row);
        if (!station) {
            return;
        }
        bool kindChanged = false;
        if (column == kKennzahl) {
            const std::string old = GetAttrText(station, "kennzahl");
            const int oldKind = ObjektartOfTypedCode(old);
            const int newKind = ObjektartOfTypedCode(ToStd(value));
            // Only a code that changes the object kind can lead to a question. If the user
            // declines, the old code replaces the typed one and runs through the same steps below,
            // so cell and document both keep it.
            if (oldKind != newKind) {
                kindChanged = ChangeObjectKind(station, oldKind, newKind);
                if (!kindChanged) {
                    value = ToQt(old);
                }
            }
            value.remove(u'/');
        }
        const bool kept = Report::StoreRowValue(
            station, kMessstellenSpalten[static_cast<std::size_t>(column)].attribute, ToStd(value));
        if (column == kKennzahl) {
            value = ShownKennzahl(ToStd(value));
        }
        // The element no longer backs the row. With the ID at 0 the next value typed here creates
        // a new one.
        if (!kept) {
            SetRowId(row, 0);
        }
        // Comes last, so the owner sees the new code already stored. A changed name or remark
        // sends no signal.
        if (kindChanged || !kept) {
            NotifyOwnerChanged();
        }
    });
    return value;
}

bool C_MsListe::ChangeObjectKind(xmlNode* station, int oldKind, int newKind) {
    // A station without a kind so far (oldKind below 1) is adapted without asking.
    if (oldKind >= 1 && !m_dialogs.AskYesNo(Message(message::kObjektartAendernFragen), true)) {
        return false;
    }
    AdaptToObjektart(station, m_reference, newKind);
    return true;
}

int C_MsListe::SelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

int C_MsListe::SelectedStationId() const {
    const int row = SelectedRow();
    return row < 0 ? 0 : RowId(row);
}

// A row that its commit drops takes its move with it.
void C_MsListe::MoveStationUp() {
    const int row = SelectedRow();
    // The commit runs before the test for the top row, so an open edit is stored even when there
    // is nowhere to move. The order also matters because row is no longer valid once the commit
    // has dropped it.
    if (row < 0 || CommitAndDropEmptyRow(true) || row == 0) {
        return;
    }
    // From row 3 this swaps rows 2 and 3 and selects row 2; moving down from row 3 swaps rows 3
    // and 4 and selects row 4. The selection thus follows the station.
    SwapStations(row - 1, row - 1);
}

void C_MsListe::MoveStationDown() {
    const int row = SelectedRow();
    if (row < 0 || CommitAndDropEmptyRow(true) || row >= rowCount() - 1) {
        return;
    }
    SwapStations(row, row + 1);
}

void C_MsListe::SwapStations(int first, int selectRow) {
    ShowFailures(m_dialogs, [&] {
        xmlNode* kopf = Kopf(m_data);
        xmlNode* upper = FindChildById(kopf, RowId(first));
        xmlNode* lower = FindChildById(kopf, RowId(first + 1));
        // Both rows need an element; a row still without one has no place in the document to swap.
        if (!upper || !lower || RowId(first) == 0 || RowId(first + 1) == 0) {
            return;
        }
        // The document is changed first, then the list copies the swap. The loop starts at column
        // 1 so that the running numbers stay with their positions.
        MoveElementBefore(lower, upper);
        for (int column = 1; column < columnCount(); ++column) {
            const QString text = CellText(first, column);
            SetCellText(first, column, CellText(first + 1, column));
            SetCellText(first + 1, column, text);
        }
        const int id = RowId(first);
        SetRowId(first, RowId(first + 1));
        SetRowId(first + 1, id);
        // Selects only after the IDs have been exchanged, so whatever reacts to the selection
        // reads the ID that now belongs to the row.
        SelectCell(selectRow, CursorColumn(), true);
    });
}

xmlNode* C_MsListe::CopySelectedStation() {
    const int row = SelectedRow();
    // The station is looked up among the direct children of the Kopf element; the list itself is
    // not changed here.
    xmlNode* station =
        row < 0 || RowId(row) == 0 ? nullptr : FindChildById(Kopf(m_data), RowId(row));
    return station ? CopyMessstelle(station) : nullptr;
}

} // namespace tavir
