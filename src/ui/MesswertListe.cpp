/*
 * Ties a grid of cells to the value rows of one station in the document. BindStation picks the
 * station and prepares columns, one per quantity of the station's kind, and m_keys maps each of
 * them to the attribute it shows. Typed text travels through CommitValue, StoredText and
 * ConvertForStorage into the row's element, which is found by the row's ID. Level columns can be
 * shown in a second unit; m_displayStates records which, while the document keeps the stored unit.
 * Both maps are keyed by column index, so they have to be rebuilt together with the columns.
 */
#include "ui/MesswertListe.h"

#include "app/Program.h"
#include "document/ElementIds.h"
#include "document/HeightChoices.h"
#include "document/LevelConversion.h"
#include "document/MessageNumbers.h"
#include "document/Messstelle.h"
#include "document/ReferenceData.h"
#include "document/Report.h"
#include "document/ReportRows.h"
#include "document/ValueFormats.h"
#include "document/ValueRules.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"
#include "ui/ImportAssignmentMemory.h"
#include "ui/ImportDlg.h"
#include "ui/LeftControlKey.h"
#include "ui/ShowFailures.h"
#include "ui/UserDialogs.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>

#include <utility>
#include <vector>

namespace tavir {

C_MesswertListe::C_MesswertListe(Report& report, const XmlDocument& reference, UserDialogs& dialogs,
                                 QWidget* parent)
    : C_EditListCtrl(parent, &report.Document()), m_report(report), m_data(report.Document()),
      m_reference(reference), m_dialogs(dialogs) {
    WatchControlKeys();
    // A well's values have six columns with long captions.
    ShowCaptionsOnTwoLines();
}

// With no kind remembered, the next BindStation cannot take the station as unchanged and builds
// the columns anew.
void C_MesswertListe::ResetState() {
    m_keys.clear();
    m_heightColumn = -1;
    m_objektart = 0;
    m_stationId = 0;
    m_station = nullptr;
}

int C_MesswertListe::ColumnDisplayState(int column) const {
    const auto found = m_displayStates.find(column);
    return found == m_displayStates.end() ? NoOtherUnit : found->second;
}

std::string C_MesswertListe::ColumnKey(int column) const {
    const auto found = m_keys.find(column);
    return found == m_keys.end() ? std::string() : found->second;
}

int C_MesswertListe::Precision(int column) const {
    return GetMessgroesseLimits(m_reference, ColumnKey(column)).precision;
}

std::string C_MesswertListe::QuantityText(int column, const char* attribute) const {
    return GetAttrText(FindMessgroesse(m_reference, ColumnKey(column)), attribute);
}

// Unlike ResetState this keeps the bound station, whose kind AddQuantityColumns still needs.
void C_MesswertListe::ForgetColumns() {
    m_keys.clear();
    m_displayStates.clear();
    m_heightColumn = -1;
}

// Enters the column in both maps at once, so a column with a key also has a display state.
// Quantities with a second unit are raised to StoredUnit afterwards.
int C_MesswertListe::AddKeyColumn(const QString& header, const std::string& key) {
    const int column = AppendColumn(header);
    m_keys[column] = key;
    m_displayStates[column] = NoOtherUnit;
    return column;
}

// Reads m_objektart, so the station must be bound first. A quantity with a non-empty Text1 has a
// second caption for another unit and starts in StoredUnit; the others stay NoOtherUnit, which
// ToggleLevelUnit refuses.
void C_MesswertListe::AddQuantityColumns() {
    for (const xmlNode* quantity : MessgroessenOfObjektart(m_reference, m_objektart)) {
        const std::string key = GetAttrText(quantity, "Attr");
        const int column = AddKeyColumn(ToQt(GetAttrText(quantity, "Text")), key);
        if (!GetAttrText(quantity, "Text1").empty()) {
            m_displayStates[column] = StoredUnit;
        }
        const int width = GetMessgroesseLimits(m_reference, key).width;
        if (key == "mph") {
            m_heightColumn = column;
            CreateComboEditor(column, ComboStyle::EditableDropDown, width);
        } else {
            CreateEditEditor(column, width);
        }
    }
}

// Returns false when the list already shows this station and nothing needs loading, and true when
// the rows must be filled again. sameRows is the caller's word that its own selection of rows has
// not changed. Going from station 7 to station 9 of the same kind only deletes the rows, so the
// columns and their chosen units survive; a different kind rebuilds the columns.
bool C_MesswertListe::BindStation(int stationId, bool sameRows, bool force) {
    const int oldId = m_stationId;
    const int oldKind = m_objektart;
    // Kept only to compare addresses. After the document was replaced it may point to a freed
    // element, so it must not be dereferenced.
    const xmlNode* oldStation = m_station;
    m_stationId = stationId;
    m_station = FindMessstelleById(m_data, stationId);
    m_objektart = ObjektartOfMessstelle(m_station);
    // The element is compared too: after the document was replaced the same ID is another station.
    if (!force && stationId >= 1 && stationId == oldId && m_station == oldStation &&
        m_objektart >= 1 && m_objektart == oldKind && sameRows) {
        return false;
    }
    if (stationId >= 1 && m_objektart >= 1 && m_objektart == oldKind) {
        DeleteAllRows();
    } else {
        BuildColumns();
    }
    return true;
}

bool C_MesswertListe::HasStation() const {
    return m_stationId >= 1 && m_objektart >= 1 && m_station;
}

// Writes the stored values whatever unit a column shows; ShowLevelsInTheirUnits converts the
// OtherUnit columns afterwards. Column 0 is left alone.
void C_MesswertListe::FillValueCells(int row, const xmlNode* element) {
    for (const auto& [column, key] : m_keys) {
        if (column >= 1) {
            SetCellText(row, column, ToQt(GetAttrText(element, key)));
        }
    }
}

// Expects the cells to hold stored values. Each column is converted completely before a cell is
// written, so one row that cannot be converted leaves the whole column in the stored unit instead
// of a mixture of both.
void C_MesswertListe::ShowLevelsInTheirUnits() {
    for (const auto& [column, state] : m_displayStates) {
        if (state != OtherUnit) {
            continue;
        }
        const std::string key = ColumnKey(column);
        const int precision = Precision(column);
        std::vector<std::pair<int, std::string>> shown;
        bool convertible = true;
        for (int row = 0; row < rowCount() && convertible; ++row) {
            const xmlNode* element = GetRowElement(row);
            if (!element) {
                continue;
            }
            const auto level =
                ConvertLevelUnit(GetAttrText(element, "mph"), GetAttrText(element, key), precision);
            convertible = level.has_value();
            if (level) {
                shown.emplace_back(row, *level);
            }
        }
        if (!convertible) {
            // This assigns to a key that already exists in m_displayStates, so nothing is inserted
            // into the map while the loop walks it.
            ShowLevelColumn(column, StoredUnit);
            m_dialogs.ShowMessage(
                Message(message::kHoeheFehltFuerUmrechnung,
                        {QuantityText(column, "Text"), QuantityText(column, "Text1")}));
            continue;
        }
        for (const auto& [row, level] : shown) {
            SetCellText(row, column, ToQt(level));
        }
    }
}

// Changes only the recorded unit and the caption; bringing the cells into that unit is up to the
// caller.
void C_MesswertListe::ShowLevelColumn(int column, int state) {
    m_displayStates[column] = state;
    horizontalHeaderItem(column)->setText(
        ToQt(QuantityText(column, state == OtherUnit ? "Text1" : "Text")));
}

// Finds the element by ID on each call instead of keeping pointers. ID 0 marks a row that has no
// element in the document yet, such as one just being typed. The search is linear, so a loop over
// all rows costs rows times elements.
xmlNode* C_MesswertListe::GetRowElement(int row) const {
    const int id = RowId(row);
    if (id == 0 || !m_station) {
        return nullptr;
    }
    for (xmlNode* element : StationRows(m_station, Kind())) {
        if (ElementId(element) == id) {
            return element;
        }
    }
    return nullptr;
}

int C_MesswertListe::ColumnOfAttribute(const std::string& attribute) const {
    for (const auto& [column, key] : m_keys) {
        if (key == attribute) {
            return column;
        }
    }
    return -1;
}

// Storing the new ID binds the row, so that GetRowElement finds the element from then on. If no
// element could be created, the row stays unbound.
xmlNode* C_MesswertListe::CreateRowElement(int row, int month) {
    xmlNode* element = m_report.CreateRow(Kind(), m_station, month);
    if (element) {
        SetRowId(row, ElementId(element));
    }
    return element;
}

void C_MesswertListe::OnHeaderClicked(int column, Qt::KeyboardModifiers modifiers) {
    if (IsLeftControlHeld(modifiers)) {
        OnUnitToggleRequest(column);
    }
}

// A column that holds no level has nothing to switch and answers true.
bool C_MesswertListe::OnUnitToggleRequest(int column) {
    if (!IsLevelKey(ColumnKey(column))) {
        return true;
    }
    // The open cell must be stored before the switch: its text is in the unit shown now, and
    // ToggleLevelUnit reads the document, not the cells.
    CommitAndDropEmptyRow(true);
    HideEditor();
    return ToggleLevelUnit(column);
}

// Switches the display only; the document is not written. All new texts are collected before the
// user is asked, so a missing height or a No leaves the column as it was. Returns true only when
// the unit really changed.
bool C_MesswertListe::ToggleLevelUnit(int column) {
    const int state = ColumnDisplayState(column);
    if (!m_station || (state != StoredUnit && state != OtherUnit)) {
        return false;
    }
    const int newState = state == StoredUnit ? OtherUnit : StoredUnit;
    const std::string text = QuantityText(column, "Text");
    const std::string text1 = QuantityText(column, "Text1");
    const std::string& source = newState == OtherUnit ? text : text1;
    const std::string& target = newState == OtherUnit ? text1 : text;
    if (target.empty()) {
        return false;
    }
    const std::string key = ColumnKey(column);
    const int precision = Precision(column);
    bool switched = false;
    ShowFailures(m_dialogs, [&] {
        std::vector<std::pair<int, std::string>> shown;
        for (int row = 0; row < rowCount(); ++row) {
            const xmlNode* element = GetRowElement(row);
            if (!element) {
                continue;
            }
            const std::string stored = GetAttrText(element, key);
            // The way back needs no conversion: the stored text is shown as it is, so switching to
            // and fro adds no rounding.
            if (newState == StoredUnit) {
                shown.emplace_back(row, stored);
                continue;
            }
            const auto level = ConvertLevelUnit(GetAttrText(element, "mph"), stored, precision);
            if (!level) {
                // Takes the user to the row whose height is missing. The return leaves only the
                // lambda, and switched stays false.
                SelectCell(row, column, true);
                m_dialogs.ShowMessage(
                    Message(message::kHoeheFehltFuerUmrechnung, {source, target}));
                return;
            }
            shown.emplace_back(row, *level);
        }
        if (!m_dialogs.AskYesNo(Message(message::kUmrechnenFragen, {source, target}), true)) {
            return;
        }
        // Rows without an element are not in shown; blanking the column first keeps them from
        // showing text in the old unit.
        if (newState == OtherUnit) {
            for (int row = 0; row < rowCount(); ++row) {
                SetCellText(row, column, QString());
            }
        }
        for (const auto& [row, level] : shown) {
            SetCellText(row, column, ToQt(level));
        }
        ShowLevelColumn(column, newState);
        AutoSizeColumns();
        switched = true;
    });
    return switched;
}

// Returns the value for the document, while text is also an output: it becomes what the cell
// shows. The two differ when a level is typed in the other unit.
std::string C_MesswertListe::ConvertForStorage(xmlNode* element, int column, QString& text) {
    const std::string key = ColumnKey(column);
    if (key == "mph") {
        return ApplyMeasuringPointHeight(element, column, text);
    }
    if (IsLevelKey(key)) {
        return ConvertLevelForStorage(element, column, text);
    }
    return ToStd(text);
}

// Converts only a non-empty level in a column showing the other unit. Without a usable height in
// the row the input is dropped: text is cleared, and CommitValue then stores an empty value.
std::string C_MesswertListe::ConvertLevelForStorage(xmlNode* element, int column, QString& text) {
    const QString typed = text.trimmed();
    if (ColumnDisplayState(column) != OtherUnit || typed.isEmpty()) {
        return ToStd(text);
    }
    const auto stored =
        ConvertLevelUnit(GetAttrText(element, "mph"), ToStd(typed), Precision(column));
    if (!stored) {
        m_dialogs.ShowMessage(
            Message(message::kHoeheFehltFuerUmrechnung,
                    {QuantityText(column, "Text1"), QuantityText(column, "Text")}));
        text.clear();
        return {};
    }
    return *stored;
}

// A level in the other unit depends on the height, so a new height changes what must be stored for
// it. The cells of such columns keep their text and the stored levels behind them are rewritten;
// columns in the stored unit are untouched.
std::string C_MesswertListe::ApplyMeasuringPointHeight(xmlNode* element, int /*column*/,
                                                       QString& text) {
    const std::string oldHeight = GetAttrText(element, "mph");
    const std::string newHeight = ToStd(text.trimmed());
    // Both vectors run in parallel, and the result refers to them by position: with columns {2,
    // 4}, a neededBy of 1 means column 4.
    std::vector<int> columns;
    std::vector<ShownLevel> levels;
    for (const auto& [column, state] : m_displayStates) {
        if (state == OtherUnit) {
            columns.push_back(column);
            levels.push_back({GetAttrText(element, ColumnKey(column)), Precision(column)});
        }
    }
    const HeightChange change = ChangeMeasuringPointHeight(oldHeight, newHeight, levels);
    if (change.refusal != HeightChange::Refusal::None) {
        const int needing = columns[change.neededBy];
        m_dialogs.ShowMessage(
            Message(change.refusal == HeightChange::Refusal::Erased ? message::kHoeheNichtLoeschen
                                                                    : message::kHoeheKeineZahl,
                    {QuantityText(needing, "Text1"), QuantityText(needing, "Text")}));
        // A refused height puts the old one back in the cell and returns it as well, so the commit
        // that follows stores the same height again.
        text = ToQt(oldHeight);
        return oldHeight;
    }
    for (std::size_t level = 0; level < levels.size(); ++level) {
        if (change.stored[level] != levels[level].stored) {
            SetAttr(element, ColumnKey(columns[level]), change.stored[level]);
        }
    }
    return newHeight;
}

// Conversion has to come first, as it may clear or replace text. Cell text and stored value then
// pass through StoredValue separately with the same precision, because they can be in different
// units.
std::string C_MesswertListe::StoredText(xmlNode* element, int column, QString& text) {
    std::string stored = ConvertForStorage(element, column, text);
    if (text.isEmpty()) {
        return stored;
    }
    const int precision = Precision(column);
    text = ToQt(StoredValue(ToStd(text), precision));
    return StoredValue(stored, precision);
}

// Returns the text the cell is to show, which can differ from what was typed. Empty input in a row
// without an element creates none, so merely passing through the cursor row adds nothing to the
// document.
QString C_MesswertListe::CommitValue(int row, int column, const QString& typed) {
    QString text = typed.trimmed();
    if (RowId(row) <= 0 && text.isEmpty()) {
        return text;
    }
    ShowFailures(m_dialogs, [&] {
        xmlNode* element = GetOrCreateRowElement(row);
        if (!element) {
            return;
        }
        const std::string stored = StoredText(element, column, text);
        if (!Report::StoreRowValue(element, ColumnKey(column),
                                   text.isEmpty() ? std::string() : stored)) {
            // Unbinds the row from its element; the next non-empty input goes through
            // GetOrCreateRowElement with no ID set.
            SetRowId(row, 0);
        }
    });
    return text;
}

// Does nothing unless the cursor is in this column and its combo box exists. The text is saved
// before clear(), which would lose what the cell holds.
void C_MesswertListe::FillHeightChoices(int column, int day, int month) {
    QComboBox* combo = GetComboEditor(column);
    if (column != CursorColumn() || !m_station || !combo) {
        return;
    }
    const QString text = combo->currentText();
    combo->clear();
    for (const std::string& height : HeightChoices(m_data, m_station, day, month)) {
        combo->addItem(ToQt(height));
    }
    // Adding the first item chose it; the cell's text stays until the user chooses.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

// An empty filePath means the clipboard; otherwise the dialog starts without text and reads the
// file, and it is not opened when reading fails. True means the user accepted the dialog.
bool C_MesswertListe::RunImportDialog(Liste ziel, const QString& filePath) {
    if (!m_station) {
        return false;
    }
    bool imported = false;
    ShowFailures(m_dialogs, [&] {
        C_ImportDlg dialog(filePath.isEmpty() ? QGuiApplication::clipboard()->text() : QString(),
                           m_reference, m_station, ziel, m_dialogs, this);
        ImportAssignmentMemory memory;
        dialog.SetAssignmentMemory(&memory);
        if (filePath.isEmpty() || dialog.ReadFile(filePath)) {
            imported = dialog.exec() == QDialog::Accepted;
        }
    });
    return imported;
}

} // namespace tavir
