/*
 * Shows the measuring points of one station as rows and writes each committed cell straight back
 * to the row's element. The row ID is the link between the two: 0 marks a row without an element,
 * and the first value committed there creates one. Loading commits the open edit first, then
 * refills the rows and sorts them by date. Because rows find their element by ID and not by
 * position, sorting leaves the document untouched.
 */
#include "ui/MpListe.h"

#include "app/Program.h"
#include "document/ElementIds.h"
#include "document/Messstelle.h"
#include "document/ReferenceData.h"
#include "document/Report.h"
#include "document/ReportRows.h"
#include "document/ValueFormats.h"
#include "document/ValueRules.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"
#include "ui/AttributeColumns.h"
#include "ui/ShowFailures.h"
#include "ui/WaitCursor.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <vector>

namespace tavir {
namespace {

constexpr int kArt = 0;
constexpr int kHoehe = 2;
constexpr int kGemessenAm = 3;
constexpr int kKindListWidth = 200;

// Never returns an empty text: a blank one becomes a single space. CommitCell relies on this,
// since it stores nothing for an empty value and would otherwise drop the code of a kind whose
// text is blank.
QString KindText(const xmlNode* row) {
    const QString text = ToQt(GetAttrText(row, "Text")).trimmed();
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

C_MpListe::C_MpListe(Report& report, const XmlDocument& reference, UserDialogs& dialogs,
                     QWidget* parent)
    : C_EditListCtrl(parent, &report.Document()), m_report(report), m_data(report.Document()),
      m_reference(reference), m_dialogs(dialogs) {}

void C_MpListe::ResetState() {
    m_stationId = 0;
    m_station = nullptr;
}

bool C_MpListe::BuildColumns() {
    WaitCursor wait;
    C_EditListCtrl::BuildColumns();
    AppendAttributeColumns(*this, kMesspunktSpalten, kArt + 1);
    QComboBox* kinds = CreateComboEditor(kArt, ComboStyle::DropDownList, 0);
    // The entries must keep the order and number of the reference rows: CommitCell uses the index
    // of the chosen entry to pick the row from the same query.
    for (const xmlNode* row : ReferenceRows(m_reference, "Messpunktart")) {
        kinds->addItem(KindText(row));
    }
    kinds->view()->setMinimumWidth(kKindListWidth);
    return true;
}

// The code ends at the first colon or space, so "2: abc" is looked up as "2". A stored text that
// is empty or starts with a separator shows nothing, and a code without a reference row shows the
// stored text whole.
QString C_MpListe::ShownKind(const std::string& stored) const {
    const std::string code = stored.substr(0, stored.find_first_of(": "));
    if (code.empty()) {
        return {};
    }
    const xmlNode* row = FindReferenceRow(m_reference, "Messpunktart", code);
    return row ? KindText(row) : ToQt(stored);
}

bool C_MpListe::LoadStation(int stationId, bool force) {
    WaitCursor wait;
    // Must come before m_station changes: a commit creates new elements in the station bound at
    // that moment.
    CommitAndDropEmptyRow(false);
    xmlNode* station = FindMessstelleById(m_data, stationId);
    // The element is compared too: after the document was replaced the same ID is another station.
    if (!force && stationId >= 1 && stationId == m_stationId && station == m_station) {
        return true;
    }
    DeleteAllRows();
    m_stationId = stationId;
    m_station = station;
    if (!station) {
        return true;
    }
    const bool loaded = ShowFailures(m_dialogs, [&] {
        for (const xmlNode* point : StationRows(station, Liste::Messpunkte)) {
            const std::string id = GetAttrText(point, "ID");
            // A point without an ID gets no row, as its row could not find the element again.
            if (id.empty()) {
                continue;
            }
            const int row = InsertEmptyRow(rowCount());
            SetCellText(row, kArt, ShownKind(GetAttrText(point, "art")));
            ShowAttributes(*this, row, point, kMesspunktSpalten, kArt + 1);
            SetRowId(row, LeadingInteger(id));
        }
        SortByDate();
    });
    AutoSizeColumns();
    return loaded;
}

// A point in any of the station's messpunkte containers, as the list shows them all.
xmlNode* C_MpListe::GetRowElement(int row) const {
    if (RowId(row) == 0) {
        return nullptr;
    }
    for (xmlNode* point : StationRows(m_station, Liste::Messpunkte)) {
        if (ElementId(point) == RowId(row)) {
            return point;
        }
    }
    return nullptr;
}

int C_MpListe::ColumnOfAttribute(const std::string& attribute) const {
    return AttributeColumnIndex(kMesspunktSpalten, attribute);
}

xmlNode* C_MpListe::GetOrCreateRowElement(int row) {
    if (!m_station) {
        return nullptr;
    }
    // A row that has an ID never gets a second element: if the lookup fails, the caller receives
    // nullptr.
    if (RowId(row) != 0) {
        return GetRowElement(row);
    }
    xmlNode* point = m_report.CreateRow(Liste::Messpunkte, m_station);
    if (point) {
        SetRowId(row, ElementId(point));
    }
    return point;
}

QString C_MpListe::CommitCell(int row, int column, const QString& text, int comboIndex) {
    QString value = text.trimmed();
    // An empty text in a row without an element ends here, so that leaving a blank cell creates no
    // point in the document.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount() ||
        (RowId(row) == 0 && value.isEmpty())) {
        return value;
    }
    // Only a choice changes the kind: what is stored stays without one, also a kind the code
    // list does not know.
    const std::vector<xmlNode*> kinds = ReferenceRows(m_reference, "Messpunktart");
    if (column == kArt && (comboIndex < 0 || comboIndex >= static_cast<int>(kinds.size()))) {
        return CellText(row, column);
    }
    ShowFailures(m_dialogs, [&] {
        xmlNode* point = GetOrCreateRowElement(row);
        if (!point) {
            return;
        }
        std::string stored = ToStd(value);
        if (column == kArt) {
            const xmlNode* kind = kinds[static_cast<std::size_t>(comboIndex)];
            stored = GetAttrText(kind, "Code");
            value = KindText(kind);
        } else if (column == kHoehe) {
            // The height is brought to the precision of the quantity "mph", and the cell then
            // shows exactly what is stored.
            stored = StoredValue(stored, GetMessgroesseLimits(m_reference, "mph").precision);
            value = ToQt(stored);
        }
        // On false the row gives up its ID, so the next text committed in it creates a new
        // element.
        if (!Report::StoreRowValue(point,
                                   kMesspunktSpalten[static_cast<std::size_t>(column)].attribute,
                                   value.isEmpty() ? std::string() : stored)) {
            SetRowId(row, 0);
        }
    });
    return value;
}

void C_MpListe::OnRowDeleted(int row) {
    if (row < 0 || row >= rowCount() || !m_station || RowId(row) == 0) {
        return;
    }
    ShowFailures(m_dialogs, [&] { Report::RemoveRow(GetRowElement(row)); });
    // With the ID at 0 a repeated call for this row returns at the check above.
    SetRowId(row, 0);
}

void C_MpListe::SortByDate() {
    // The editor is closed before the rows move, because the cell it was opened on may then belong
    // to another point.
    HideEditor();
    SortRows([this](int a, int b) {
        return CompareDates(ToStd(CellText(a, kGemessenAm)), ToStd(CellText(b, kGemessenAm))) < 0;
    });
    HideEditor();
}

} // namespace tavir
