/*
 * Fills a table with a station's daily values for one month and carries edits back to the XML
 * elements. LoadStation picks the elements by month and ties each row to its element by id; id 0
 * stands for a row without one, which GetOrCreateRowElement then creates. The current month
 * decides how a day is read, shown and stored.
 */
#include "ui/TwListe.h"

#include "app/Program.h"
#include "document/DayText.h"
#include "document/FieldLabels.h"
#include "document/Report.h"
#include "document/ReportRows.h"
#include "document/ValueFormats.h"
#include "document/XmlNodes.h"
#include "ui/ShowFailures.h"
#include "ui/WaitCursor.h"

namespace tavir {
namespace {

constexpr int kDay = 0;
constexpr int kDayChars = 6;

// The month of an element, read as a number as a whole (03 is March, 3x no month).
bool IsOfMonth(const xmlNode* element, int month) {
    const QString text = ToQt(GetAttrText(element, "m")).trimmed();
    double value = 0.0;
    return !text.isEmpty() && ParseNumber(ToStd(text), value) && value == month;
}

} // namespace

void C_TwListe::ResetState() {
    // Month 0 makes HasMonth false, so no row elements are created until a month is loaded.
    m_month = 0;
    C_MesswertListe::ResetState();
}

bool C_TwListe::BuildColumns() {
    WaitCursor wait;
    C_EditListCtrl::BuildColumns();
    ForgetColumns();
    if (Objektart() >= 1) {
        AddKeyColumn(QString::fromUtf8(kTagSpalte), "t");
        AddQuantityColumns();
        CreateEditEditor(kDay, kDayChars);
        AutoSizeColumns();
    }
    return true;
}

bool C_TwListe::LoadStation(int stationId, int month, bool force) {
    WaitCursor wait;
    // Has to run before m_month changes: an edit still pending belongs to the old month, and a new
    // row element would otherwise get the new one.
    CommitAndDropEmptyRow(false);
    const bool sameMonth = month == m_month;
    m_month = month;
    // Having no rows to fill in counts as success; false comes only from a failure shown below.
    if (!BindStation(stationId, sameMonth, force) || !HasStation() || !HasMonth()) {
        return true;
    }
    const bool loaded = ShowFailures(m_dialogs, [this] {
        for (const xmlNode* element : StationRows(Station(), Liste::Tageswerte)) {
            const std::string id = GetAttrText(element, "ID");
            if (id.empty() || !IsOfMonth(element, m_month)) {
                continue;
            }
            const int row = InsertEmptyRow(rowCount());
            SetCellText(row, kDay, ToQt(ShownDay(GetAttrText(element, "t"), m_month)));
            FillValueCells(row, element);
            SetRowId(row, LeadingInteger(id));
        }
        ShowLevelsInTheirUnits();
        SortRowsByDay();
    });
    AutoSizeColumns();
    return loaded;
}

xmlNode* C_TwListe::GetOrCreateRowElement(int row) {
    if (!Station() || !HasMonth() || row < 0 || row >= rowCount()) {
        return nullptr;
    }
    return RowId(row) != 0 ? GetRowElement(row) : CreateRowElement(row, m_month);
}

QString C_TwListe::CommitCell(int row, int column, const QString& text, int /*comboIndex*/) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return text.trimmed();
    }
    return CommitValue(row, column, text);
}

std::string C_TwListe::StoredText(xmlNode* element, int column, QString& text) {
    if (column != kDay || text.isEmpty()) {
        return C_MesswertListe::StoredText(element, column, text);
    }
    // text goes both ways: it comes in as typed and leaves in its shown form, while the return
    // value is what the element stores.
    const DayEntry day = TypedDay(ToStd(text), m_month);
    text = ToQt(day.shown);
    return day.stored;
}

void C_TwListe::OnRowDeleted(int row) {
    if (row < 0 || row >= rowCount() || !Station() || RowId(row) == 0) {
        return;
    }
    ShowFailures(m_dialogs, [&] {
        if (xmlNode* element = GetRowElement(row)) {
            Report::RemoveRow(element);
        }
    });
    // With id 0 a further call for this row returns at the check above.
    SetRowId(row, 0);
}

void C_TwListe::SortRowsByDay() {
    HideEditor();
    SortRows([this](int a, int b) {
        // Compared as numbers, "5.3." comes before "12.3."; as text it would come after.
        return LeadingInteger(ToStd(CellText(a, kDay))) < LeadingInteger(ToStd(CellText(b, kDay)));
    });
    HideEditor();
}

void C_TwListe::OnComboListAboutToOpen(int column) {
    if (column != HeightColumn()) {
        return;
    }
    const int row = CursorRow();
    // Day 0 stands for no row under the cursor.
    const int day = row >= 0 && row < rowCount() ? LeadingInteger(ToStd(CellText(row, kDay))) : 0;
    FillHeightChoices(column, day < 0 ? 0 : day, m_month);
}

void C_TwListe::ImportMeasuredValues(const QString& filePath) {
    if (RunImportDialog(Liste::Tageswerte, filePath)) {
        // Station and month are the same as before, so without force the old rows would stay and
        // the imported values would not appear.
        LoadStation(StationId(), m_month, true);
        HideEditor();
    }
}

} // namespace tavir
