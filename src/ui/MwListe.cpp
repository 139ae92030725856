/*
 * Shows one station's monthly values in a fixed set of rows where the position is the month: row 0
 * stands for month 1. Loading binds the station, lays out the month rows from the reference data
 * and then fills in those for which an element exists. A row's ID is 0 until its first value
 * creates the element. Erasing a month or importing values goes through the same link, so rows are
 * emptied or reloaded but not deleted one by one.
 */
#include "ui/MwListe.h"

#include "app/Program.h"
#include "document/FieldLabels.h"
#include "document/HeightChoices.h"
#include "document/ReferenceData.h"
#include "document/Report.h"
#include "document/ReportRows.h"
#include "document/ValueFormats.h"
#include "document/XmlNodes.h"
#include "ui/ShowFailures.h"
#include "ui/WaitCursor.h"

namespace tavir {
namespace {

constexpr int kMonths = 12;

} // namespace

bool C_MwListe::BuildColumns() {
    WaitCursor wait;
    C_EditListCtrl::BuildColumns();
    // Runs even when no kind is bound, so that keys of earlier columns do not outlive them.
    ForgetColumns();
    if (Objektart() >= 1) {
        // The months are the rows themselves: their column has no editor.
        AddKeyColumn(QString::fromUtf8(kMonatSpalte), "m");
        AddQuantityColumns();
        AutoSizeColumns();
    }
    return true;
}

bool C_MwListe::LoadStation(int stationId, bool force) {
    WaitCursor wait;
    CommitAndDropEmptyRow(false);
    // Ends here both when the station is already shown, whose rows stay, and when none with a
    // valid kind is bound, which leaves the list without rows.
    if (!BindStation(stationId, true, force) || !HasStation()) {
        return true;
    }
    const bool loaded = ShowFailures(m_dialogs, [this] {
        // The reference rows have to come in calendar order, because an element with m = 3 is
        // written to row 2 whatever month name stands there.
        for (const xmlNode* month : ReferenceRows(m_reference, "Monat")) {
            SetCellText(InsertEmptyRow(rowCount()), 0, ToQt(GetAttrText(month, "Text")));
        }
        // A month named twice shows the later element.
        for (const xmlNode* element : StationRows(Station(), Liste::Monatswerte)) {
            const std::string id = GetAttrText(element, "ID");
            const int month = LeadingInteger(GetAttrText(element, "m"));
            if (id.empty() || month < 1 || month > rowCount()) {
                continue;
            }
            FillValueCells(month - 1, element);
            SetRowId(month - 1, LeadingInteger(id));
        }
        // Has to wait for all rows: one row without a height sends its whole column back to the
        // stored unit.
        ShowLevelsInTheirUnits();
    });
    AutoSizeColumns();
    return loaded;
}

bool C_MwListe::IsMonthRow(int row) const {
    return row >= 0 && row < kMonths && row < rowCount();
}

xmlNode* C_MwListe::GetOrCreateRowElement(int row) {
    if (!Station() || !IsMonthRow(row)) {
        return nullptr;
    }
    // The month is derived from the position, so row 4 creates an element for month 5.
    return RowId(row) != 0 ? GetRowElement(row) : CreateRowElement(row, row + 1);
}

QString C_MwListe::CommitCell(int row, int column, const QString& text, int /*comboIndex*/) {
    if (!IsMonthRow(row) || column < 1 || column >= columnCount()) {
        return text.trimmed();
    }
    return CommitValue(row, column, text);
}

// A month row is never empty, whatever its values; a row beyond December has no month.
bool C_MwListe::IsRowEmpty(int row) const {
    return row < 0 || row >= rowCount() || CellText(row, 0).isEmpty();
}

void C_MwListe::DeleteCurrentRow() {
    ClearMonthRow();
}

void C_MwListe::ClearMonthRow() {
    const int row = CursorRow();
    if (!Station() || !IsMonthRow(row) || RowId(row) == 0) {
        return;
    }
    ShowFailures(m_dialogs, [&] {
        xmlNode* element = GetRowElement(row);
        if (!element) {
            return;
        }
        HideEditor();
        for (int column = 1; column < columnCount(); ++column) {
            SetCellText(row, column, QString());
        }
        // The ID is cleared along with the element, so the next value typed in this month creates
        // a fresh one.
        Report::RemoveRow(element);
        SetRowId(row, 0);
        SelectCell(row, CursorColumn(), true);
    });
}

void C_MwListe::OnComboListAboutToOpen(int column) {
    if (column == HeightColumn()) {
        // The cursor's row gives the month: in row 1 the list offers the heights valid at the end
        // of month 2.
        FillHeightChoices(column, kEndOfMonth, CursorRow() + 1);
    }
}

void C_MwListe::ImportMeasuredValues(const QString& filePath) {
    if (RunImportDialog(Liste::Monatswerte, filePath)) {
        // Must be forced: the station is the one already shown, and an unforced load would keep
        // the old rows.
        LoadStation(StationId(), true);
        HideEditor();
    }
}

} // namespace tavir
