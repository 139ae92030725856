#include "ui/EditListCtrl.h"

#include "document/ReportRows.h"
#include "document/UndoJournal.h"
#include "document/XmlDocument.h"
#include "ui/AccessibleList.h"
#include "ui/AccessibleNames.h"
#include "ui/EditListKeys.h"
#include "ui/ListHeader.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace tavir {
namespace {

QString EditorText(const QWidget* editor) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(editor)) {
        return edit->text();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(editor)) {
        return combo->currentText();
    }
    return {};
}

bool IsListOpen(const QComboBox* combo) {
    return combo && combo->view()->isVisible();
}

// The item chosen in a combo editor. An open list counts with its highlighted item. In a drop-down
// list only a choice counts: nothing chosen is -1, so passing through a cell invents no value. In
// an editable combo box a selection whose text the user has typed over no longer counts, and the
// first item that begins with the text stands in for it.
int ChosenItem(QComboBox* combo) {
    if (IsListOpen(combo)) {
        const QModelIndex highlighted = combo->view()->currentIndex();
        if (highlighted.isValid()) {
            combo->setCurrentIndex(highlighted.row());
        }
        combo->hidePopup();
    }
    if (!combo->isEditable()) {
        return combo->currentIndex();
    }
    const QString text = combo->currentText();
    const int selected = combo->currentIndex();
    if (selected >= 0 && combo->itemText(selected) == text) {
        return selected;
    }
    for (int item = 0; item < combo->count(); ++item) {
        if (combo->itemText(item).startsWith(text, Qt::CaseInsensitive)) {
            return item;
        }
    }
    return -1;
}

// A combo editor that tells its list when its drop-down list is about to open, however it opens.
class ListCombo : public QComboBox {
public:
    ListCombo(QWidget* parent, std::function<void()> aboutToOpen)
        : QComboBox(parent), m_aboutToOpen(std::move(aboutToOpen)) {}

    void showPopup() override {
        m_aboutToOpen();
        QComboBox::showPopup();
        // With nothing chosen nothing is highlighted either: only a move of the user chooses.
        if (currentIndex() < 0) {
            view()->setCurrentIndex(QModelIndex());
        }
    }

private:
    std::function<void()> m_aboutToOpen;
};

// Shows a text whole: an editor's limit restricts typing only, so that a longer stored text is
// never shortened by opening and leaving its cell.
void ShowWholeText(QLineEdit* edit, int maxChars, const QString& text) {
    const int length = static_cast<int>(text.size());
    edit->setMaxLength(maxChars > 0 ? std::max(maxChars, length) : std::max(32767, length));
    edit->setText(text);
    edit->selectAll();
}

} // namespace

C_EditListCtrl::C_EditListCtrl(QWidget* parent, const XmlDocument* document)
    : QTableWidget(parent), m_document(document), m_header(new C_ListHeader(this)) {
    InstallAccessibleLists();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    // The list scrolls where its cursor goes, not where Qt's current index goes.
    setAutoScroll(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    setHorizontalHeader(m_header);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->viewport()->installEventFilter(this);

    // The selected row stays visible while the focus is elsewhere.
    QPalette shades = palette();
    shades.setColor(QPalette::Inactive, QPalette::Highlight,
                    shades.color(QPalette::Active, QPalette::Highlight));
    shades.setColor(QPalette::Inactive, QPalette::HighlightedText,
                    shades.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(shades);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { OnHeaderClicked(column, m_headerModifiers); });

    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this, bar] { OnScrollAction(bar->sliderPosition(), bar->value()); });
    }
}

void C_EditListCtrl::ShowCaptionsOnTwoLines() {
    m_header->SetTwoLineCaptions(true);
}

void C_EditListCtrl::AutoSizeColumns() {
    for (int column = 0; column < columnCount(); ++column) {
        AutoSizeColumn(column);
    }
}

void C_EditListCtrl::AutoSizeColumn(int column) {
    resizeColumnToContents(column);
    if (column != columnCount() - 1) {
        return;
    }
    int others = 0;
    for (int left = 0; left < column; ++left) {
        others += columnWidth(left);
    }
    const int rest = viewport()->width() - others;
    if (rest > columnWidth(column)) {
        setColumnWidth(column, rest);
    }
}

void C_EditListCtrl::DeleteCurrentRow() {
    if (m_cursorRow < 0 || m_cursorRow >= rowCount()) {
        return;
    }
    HideEditor();
    RemoveRow(m_cursorRow);
    ClampCursorRow();
    SelectCell(m_cursorRow, m_cursorColumn, true);
}

void C_EditListCtrl::ResetState() {}

void C_EditListCtrl::Initialize() {
    ResetState();
    BuildColumns();
}

void C_EditListCtrl::DeleteAllRows() {
    for (const auto& [column, editor] : m_editors) {
        CloseEditor(editor.widget);
    }
    m_cursorRow = 0;
    m_cursorColumn = 0;
    setRowCount(0);
}

bool C_EditListCtrl::BuildColumns() {
    DeleteAllRows();
    setColumnCount(0);
    DestroyEditors();
    return true;
}

QString C_EditListCtrl::CommitCell(int /*row*/, int /*column*/, const QString& text,
                                   int /*comboIndex*/) {
    return text;
}

void C_EditListCtrl::OnRowInserted(int /*row*/) {}

void C_EditListCtrl::OnRowDeleted(int /*row*/) {}

void C_EditListCtrl::OnComboListAboutToOpen(int /*column*/) {}

void C_EditListCtrl::OnHeaderClicked(int /*column*/, Qt::KeyboardModifiers /*modifiers*/) {}

xmlNode* C_EditListCtrl::GetRowElement(int /*row*/) const {
    return nullptr;
}

int C_EditListCtrl::ColumnOfAttribute(const std::string& /*attribute*/) const {
    return -1;
}

bool C_EditListCtrl::IsRowEmpty(int row) const {
    if (row < 0 || row >= rowCount()) {
        return true;
    }
    for (int column = 0; column < columnCount(); ++column) {
        if (!CellText(row, column).isEmpty()) {
            return false;
        }
    }
    return true;
}

QLineEdit* C_EditListCtrl::CreateEditEditor(int column, int maxChars) {
    if (column < 0) {
        return nullptr;
    }
    if (const Editor* existing = EditorOf(column)) {
        return qobject_cast<QLineEdit*>(existing->widget);
    }
    auto* edit = new QLineEdit(viewport());
    edit->hide();
    if (maxChars > 0) {
        edit->setMaxLength(maxChars);
    }
    // Tab never reaches an editor from outside; the list itself is the stop in the tab chain.
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setAccessibleName(HeaderText(column));
    edit->installEventFilter(this);
    m_editors[column] = {edit, maxChars};
    return edit;
}

QComboBox* C_EditListCtrl::CreateComboEditor(int column, ComboStyle style, int maxChars) {
    if (column < 0) {
        return nullptr;
    }
    if (const Editor* existing = EditorOf(column)) {
        return qobject_cast<QComboBox*>(existing->widget);
    }
    auto* combo = new ListCombo(viewport(), [this, column] { OnComboListAboutToOpen(column); });
    combo->hide();
    if (style == ComboStyle::EditableDropDown) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        // The user's text is committed as typed, not completed to an item.
        combo->setCompleter(nullptr);
        if (maxChars > 0) {
            combo->lineEdit()->setMaxLength(maxChars);
        }
    }
    combo->setFocusPolicy(Qt::ClickFocus);
    SetAccessibleNames(combo, HeaderText(column));
    combo->installEventFilter(this);
    // While its list is open the keys go to the list; the filter sees them there before the
    // combo box's own handling.
    combo->view()->installEventFilter(this);
    m_editors[column] = {combo, maxChars};
    return combo;
}

QLineEdit* C_EditListCtrl::GetEditEditor(int column) const {
    const Editor* editor = EditorOf(column);
    return editor ? qobject_cast<QLineEdit*>(editor->widget) : nullptr;
}

QComboBox* C_EditListCtrl::GetComboEditor(int column) const {
    const Editor* editor = EditorOf(column);
    return editor ? qobject_cast<QComboBox*>(editor->widget) : nullptr;
}

void C_EditListCtrl::DestroyEditors() {
    const auto editors = std::exchange(m_editors, {});
    for (const auto& [column, editor] : editors) {
        CloseEditor(editor.widget);
        editor.widget->removeEventFilter(this);
        // Later, because the editor may be the one whose key brought us here.
        editor.widget->deleteLater();
    }
    m_cursorRow = 0;
    m_cursorColumn = 0;
}

bool C_EditListCtrl::SelectCell(int row, int column, bool scroll) {
    if (!IsCell(row, column)) {
        return false;
    }
    HideEditor();
    m_cursorRow = row;
    m_cursorColumn = column;
    m_reopenAfterScroll = false;

    const QModelIndex index = model()->index(row, column);
    if (scroll) {
        // Rows just loaded are laid out later; the scroll range must know them now.
        executeDelayedItemsLayout();
        scrollTo(index, QAbstractItemView::EnsureVisible);
    }
    const bool selected = selectionModel()->isRowSelected(row, QModelIndex());
    selectionModel()->setCurrentIndex(index, selected ? QItemSelectionModel::NoUpdate
                                                      : QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);

    const Editor* editor = EditorOf(column);
    if (!editor) {
        return false;
    }
    OpenEditor(editor->widget, row, column);
    return true;
}

// Shows the editor over its cell, unless the cell lies mostly outside the visible rows: an
// editor there would take keys the user cannot see.
void C_EditListCtrl::OpenEditor(QWidget* editor, int row, int column) {
    const QRect cell = EditorRect(row, column);
    const QRect visible = viewport()->rect();
    const int middle = cell.top() + cell.height() / 2;
    if (middle < visible.top() || middle > visible.bottom() || cell.right() < visible.left() ||
        cell.left() > visible.right()) {
        return;
    }
    editor->setGeometry(cell);
    SetAccessibleNames(editor, CellName(row, column));
    editor->show();
    editor->raise();
    ReloadEditorText();
    editor->setFocus(Qt::OtherFocusReason);
}

void C_EditListCtrl::HideEditor() {
    if (const Editor* editor = EditorOf(m_cursorColumn)) {
        CloseEditor(editor->widget);
    }
}

void C_EditListCtrl::CloseEditor(QWidget* editor) {
    KeepFocusAwayFrom(editor);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->hidePopup();
        editor->hide();
        combo->setCurrentIndex(-1);
        combo->clearEditText();
    } else {
        editor->hide();
        static_cast<QLineEdit*>(editor)->clear();
    }
}

// Hiding the focused editor would send the focus on to the next control of the window; the
// list keeps it instead.
void C_EditListCtrl::KeepFocusAwayFrom(QWidget* editor) {
    const QWidget* focus = window()->focusWidget();
    if (focus && (focus == editor || editor->isAncestorOf(focus))) {
        const QScopedValueRollback<bool> keep(m_forwardFocus, false);
        setFocus(Qt::OtherFocusReason);
    }
}

void C_EditListCtrl::ReloadEditorText() {
    const Editor* editor = EditorOf(m_cursorColumn);
    if (!editor || !IsCell(m_cursorRow, m_cursorColumn)) {
        return;
    }
    const QString text = CellText(m_cursorRow, m_cursorColumn);
    if (auto* edit = qobject_cast<QLineEdit*>(editor->widget)) {
        ShowWholeText(edit, editor->maxChars, text);
    } else {
        auto* combo = static_cast<QComboBox*>(editor->widget);
        combo->hidePopup();
        combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
        if (combo->isEditable()) {
            ShowWholeText(combo->lineEdit(), editor->maxChars, text);
        }
    }
    m_openedText = EditorText(editor->widget);
}

void C_EditListCtrl::CommitCurrentCell() {
    const Editor* editor = EditorOf(m_cursorColumn);
    if (!editor || editor->widget->isHidden() || !IsCell(m_cursorRow, m_cursorColumn)) {
        return;
    }
    const int row = m_cursorRow;
    const int column = m_cursorColumn;
    auto* combo = qobject_cast<QComboBox*>(editor->widget);
    const int comboIndex = combo ? ChosenItem(combo) : -1;
    const QString text = EditorText(editor->widget);
    // Closed before the subclass stores the text, so that a commit it sets off itself finds
    // nothing left to commit.
    CloseEditor(editor->widget);
    // A cell left as it was opened stores nothing: its shown form is not what the document
    // holds, and a step of its own would end what could be redone.
    if (text == m_openedText) {
        return;
    }

    const QString shown = CommitCell(row, column, text, comboIndex);
    if (!IsCell(row, column)) {
        return;
    }
    SetCellText(row, column, shown);
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    if (columnWidth(column) < fontMetrics().horizontalAdvance(text) + margin) {
        AutoSizeColumn(column);
    }
}

bool C_EditListCtrl::CommitAndDropEmptyRow(bool scroll) {
    const bool hadKeyboard = HasKeyboard();
    CommitCurrentCell();
    if (m_cursorRow >= rowCount() || !IsRowDroppable(m_cursorRow)) {
        return false;
    }
    RemoveRow(m_cursorRow);
    ClampCursorRow();
    if (hadKeyboard) {
        SelectCell(m_cursorRow, m_cursorColumn, scroll);
    } else if (IsCell(m_cursorRow, m_cursorColumn)) {
        // Only the row is selected: a commit before a command takes no keyboard.
        selectionModel()->setCurrentIndex(model()->index(m_cursorRow, m_cursorColumn),
                                          QItemSelectionModel::ClearAndSelect |
                                              QItemSelectionModel::Rows);
    }
    return true;
}

C_EditListCtrl::Place C_EditListCtrl::CurrentPlace() const {
    return {m_cursorRow, m_cursorColumn, verticalScrollBar()->value(),
            horizontalScrollBar()->value(), HasKeyboard()};
}

void C_EditListCtrl::ReturnTo(const Place& place) {
    const int row = std::min(place.row, rowCount() - 1);
    if (row < 0 || place.column >= columnCount()) {
        return;
    }
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(place.top);
    horizontalScrollBar()->setValue(place.left);
    if (place.keyboard) {
        SelectCell(row, place.column, false);
        return;
    }
    HideEditor();
    m_cursorRow = row;
    m_cursorColumn = place.column;
    selectionModel()->setCurrentIndex(model()->index(row, place.column),
                                      QItemSelectionModel::ClearAndSelect |
                                          QItemSelectionModel::Rows);
}

void C_EditListCtrl::FocusCell(int row, int column) {
    if (IsCell(row, column)) {
        for (int next = column; next < columnCount(); ++next) {
            if (SelectCell(row, next, true) && !EditorOf(next)->widget->isHidden()) {
                return;
            }
        }
        SelectCell(row, column, true);
    }
    setFocus(Qt::OtherFocusReason);
}

void C_EditListCtrl::NextCell() {
    CommitCurrentCell();
    if (!HasEditors() || columnCount() == 0) {
        return;
    }
    int row = m_cursorRow;
    int column = m_cursorColumn;
    for (;;) {
        if (++column >= columnCount()) {
            column = 0;
            // An empty row is as far as the cursor goes: it returns to the row's start.
            if (row >= 0 && row < rowCount() && IsRowEmpty(row)) {
                SelectCell(row, 0, true);
                return;
            }
            if (++row >= rowCount()) {
                if (!CanAppendRows()) { // a list of fixed rows keeps the cursor where it is
                    SelectCell(m_cursorRow, m_cursorColumn, true);
                    return;
                }
                row = InsertEmptyRow(rowCount());
                OnRowInserted(row);
            }
        }
        if (SelectCell(row, column, true)) {
            return;
        }
    }
}

void C_EditListCtrl::PrevCell() {
    CommitCurrentCell();
    if (!HasEditors()) {
        return;
    }
    const int startRow = m_cursorRow;
    const int startColumn = m_cursorColumn;
    int row = m_cursorRow;
    int column = m_cursorColumn;
    for (;;) {
        if (--column < 0) {
            if (row <= 0) {
                // Nothing before the first cell: the cell stays open.
                SelectCell(startRow, startColumn, true);
                return;
            }
            if (IsRowDroppable(row)) {
                RemoveRow(row);
            }
            --row;
            column = columnCount() - 1;
        }
        if (SelectCell(row, column, true)) {
            return;
        }
    }
}

void C_EditListCtrl::FirstCell() {
    CommitCurrentCell();
    if (!HasEditors()) {
        return;
    }
    const bool hadRows = rowCount() > 0;
    if (m_cursorRow < rowCount() && IsRowDroppable(m_cursorRow)) {
        RemoveRow(m_cursorRow);
    }
    if (!hadRows) {
        OnRowInserted(InsertEmptyRow(0));
    }
    OpenEditableCell(0, false);
}

void C_EditListCtrl::LastCell() {
    CommitCurrentCell();
    if (!HasEditors() || rowCount() == 0) {
        return;
    }
    OpenEditableCell(rowCount() - 1, true);
}

void C_EditListCtrl::RowStart() {
    CommitCurrentCell();
    if (!HasEditors()) {
        return;
    }
    OpenEditableCell(m_cursorRow, false);
}

void C_EditListCtrl::RowEnd() {
    CommitCurrentCell();
    if (!HasEditors()) {
        return;
    }
    OpenEditableCell(m_cursorRow, true);
}

// Opens the first cell of the row that has an editor, counting from the left or from the right.
void C_EditListCtrl::OpenEditableCell(int row, bool fromRight) {
    const int count = columnCount();
    for (int step = 0; step < count; ++step) {
        if (SelectCell(row, fromRight ? count - 1 - step : step, true)) {
            return;
        }
    }
}

void C_EditListCtrl::NextRow() {
    if (rowCount() == 0 || m_cursorRow >= rowCount() - 1) {
        return;
    }
    CommitCurrentCell();
    SelectCell(m_cursorRow + 1, m_cursorColumn, true);
}

void C_EditListCtrl::PrevRow() {
    if (m_cursorRow <= 0) {
        return;
    }
    CommitCurrentCell();
    const int row = m_cursorRow;
    if (IsRowDroppable(row)) {
        RemoveRow(row);
    }
    SelectCell(row - 1, m_cursorColumn, true);
}

int C_EditListCtrl::RowId(int row) const {
    const QTableWidgetItem* first = item(row, 0);
    return first ? first->data(Qt::UserRole).toInt() : 0;
}

void C_EditListCtrl::SetRowId(int row, int id) {
    if (row < 0 || row >= rowCount() || columnCount() == 0) {
        return;
    }
    if (!item(row, 0)) {
        SetCellText(row, 0, QString());
    }
    item(row, 0)->setData(Qt::UserRole, id);
}

QString C_EditListCtrl::CellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

void C_EditListCtrl::SetCellText(int row, int column, const QString& text) {
    if (!IsCell(row, column)) {
        return;
    }
    if (QTableWidgetItem* cell = item(row, column)) {
        cell->setText(text);
        return;
    }
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row, column, cell);
}

int C_EditListCtrl::AppendColumn(const QString& header) {
    const int column = columnCount();
    insertColumn(column);
    setHorizontalHeaderItem(column, new QTableWidgetItem(header));
    return column;
}

int C_EditListCtrl::InsertEmptyRow(int row) {
    row = std::clamp(row, 0, rowCount());
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column) {
        SetCellText(row, column, QString());
    }
    SetRowId(row, 0);
    return row;
}

void C_EditListCtrl::SortRows(const std::function<bool(int rowA, int rowB)>& less) {
    std::vector<int> order(static_cast<std::size_t>(rowCount()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), less);
    struct Row {
        int id = 0;
        QStringList texts;
    };
    std::vector<Row> rows;
    rows.reserve(order.size());
    for (const int row : order) {
        Row entry{RowId(row), {}};
        for (int column = 0; column < columnCount(); ++column) {
            entry.texts << CellText(row, column);
        }
        rows.push_back(std::move(entry));
    }
    for (int row = 0; row < rowCount(); ++row) {
        const Row& entry = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < columnCount(); ++column) {
            SetCellText(row, column, entry.texts[column]);
        }
        SetRowId(row, entry.id);
    }
}

const C_EditListCtrl::Editor* C_EditListCtrl::EditorOf(int column) const {
    const auto found = m_editors.find(column);
    return found == m_editors.end() ? nullptr : &found->second;
}

bool C_EditListCtrl::IsCell(int row, int column) const {
    return row >= 0 && row < rowCount() && column >= 0 && column < columnCount();
}

// An editor covers its cell and a little of the grid above and below.
QRect C_EditListCtrl::EditorRect(int row, int column) const {
    return visualRect(model()->index(row, column)).adjusted(0, -2, 0, 1);
}

bool C_EditListCtrl::IsRowDroppable(int row) const {
    return IsRowEmpty(row) && !HoldsData(GetRowElement(row));
}

bool C_EditListCtrl::HasKeyboard() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

QString C_EditListCtrl::HeaderText(int column) const {
    const QTableWidgetItem* header = horizontalHeaderItem(column);
    return header ? header->text() : QString();
}

QString C_EditListCtrl::CellName(int row, int column) const {
    // The first column names the row (month, day, number, kind), unless it is the cell itself.
    const QString rowName = column > 0 ? CellText(row, 0) : QString();
    return QStringLiteral("%1, %2").arg(
        HeaderText(column), rowName.isEmpty() ? QStringLiteral("Zeile %1").arg(row + 1) : rowName);
}

QWidget* C_EditListCtrl::OpenCellEditor() const {
    const Editor* editor = EditorOf(m_cursorColumn);
    return editor && editor->widget->isVisible() ? editor->widget : nullptr;
}

void C_EditListCtrl::RemoveRow(int row) {
    if (row < 0 || row >= rowCount()) {
        return;
    }
    OnRowDeleted(row);
    if (row < rowCount()) {
        removeRow(row);
    }
}

void C_EditListCtrl::ClampCursorRow() {
    m_cursorRow = std::clamp(m_cursorRow, 0, std::max(0, rowCount() - 1));
}

// What one key, click or focus change of the user stores (a cell, with the row it appends or
// drops) is one step of the undo history.
bool C_EditListCtrl::event(QEvent* event) {
    const UndoGroup step(m_document ? m_document->Journal() : nullptr);
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
        HandleKey(static_cast<QKeyEvent*>(event), event->type() == QEvent::ShortcutOverride)) {
        return true;
    }
    return QTableWidget::event(event);
}

bool C_EditListCtrl::viewportEvent(QEvent* event) {
    const UndoGroup step(m_document ? m_document->Journal() : nullptr);
    return QTableWidget::viewportEvent(event);
}

bool C_EditListCtrl::eventFilter(QObject* watched, QEvent* event) {
    const UndoGroup step(m_document ? m_document->Journal() : nullptr);
    const QEvent::Type type = event->type();
    if (watched == horizontalHeader()->viewport()) {
        if (type == QEvent::MouseButtonRelease) {
            m_headerModifiers = static_cast<QMouseEvent*>(event)->modifiers();
            OnHeaderReleased();
        }
        return QTableWidget::eventFilter(watched, event);
    }
    if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride) &&
        HandleKey(static_cast<QKeyEvent*>(event), type == QEvent::ShortcutOverride)) {
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

bool C_EditListCtrl::HandleKey(QKeyEvent* key, bool shortcutOverride) {
    EditListKey action = EditListKeyOf(key->key(), key->modifiers());
    // An open list of a combo editor moves its highlight with the arrows itself.
    if ((action == EditListKey::DropDownOrNextRow || action == EditListKey::DropDownOrPrevRow) &&
        IsComboListOpen()) {
        action = EditListKey::PassOn;
    }
    if (action == EditListKey::PassOn) {
        return false;
    }
    key->accept();
    if (shortcutOverride) {
        // The key comes to the list as a key press instead of firing a shortcut of the window.
        return true;
    }
    switch (action) {
    case EditListKey::PassOn:
        break;
    case EditListKey::NextCell:
        NextCell();
        break;
    case EditListKey::PrevCell:
        PrevCell();
        break;
    case EditListKey::StartOfNextRow:
        RowEnd();
        NextCell();
        break;
    case EditListKey::RowAfterLast:
        LastCell();
        NextCell();
        break;
    case EditListKey::LeaveForward:
    case EditListKey::LeaveBackward:
        if (IsRowEmpty(m_cursorRow)) {
            PrevRow();
        }
        PassFocusOn(action == EditListKey::LeaveForward);
        break;
    case EditListKey::ReloadText:
        ReloadEditorText();
        break;
    case EditListKey::RowStart:
        RowStart();
        break;
    case EditListKey::FirstCell:
        FirstCell();
        break;
    case EditListKey::RowEnd:
        RowEnd();
        break;
    case EditListKey::LastCell:
        LastCell();
        break;
    case EditListKey::DropDownOrNextRow:
        DropDownOrMove(true);
        break;
    case EditListKey::DropDownOrPrevRow:
        DropDownOrMove(false);
        break;
    case EditListKey::NextRow:
        NextRow();
        break;
    case EditListKey::PrevRow:
        PrevRow();
        break;
    case EditListKey::DeleteRow:
        DeleteCurrentRow();
        break;
    }
    return true;
}

bool C_EditListCtrl::IsComboListOpen() const {
    return IsListOpen(GetComboEditor(m_cursorColumn));
}

void C_EditListCtrl::DropDownOrMove(bool down) {
    QComboBox* combo = GetComboEditor(m_cursorColumn);
    if (combo && !combo->isHidden()) {
        combo->showPopup();
    } else if (down) {
        NextRow();
    } else {
        PrevRow();
    }
}

// Qt moves the focus with Tab alone; Ctrl+Tab and Ctrl+Enter leave the list here, to the next
// control of the window that takes the focus from the keyboard.
void C_EditListCtrl::PassFocusOn(bool forward) {
    QWidget* candidate = this;
    for (;;) {
        candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == this) {
            return;
        }
        if (!isAncestorOf(candidate) && candidate->window() == window() &&
            (candidate->focusPolicy() & Qt::TabFocus) && !candidate->focusProxy() &&
            candidate->isEnabled() && candidate->isVisibleTo(window())) {
            candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            // A field keeps its text: typing on adds to it instead of replacing it.
            auto* box = qobject_cast<QComboBox*>(candidate);
            auto* field = box ? box->lineEdit() : qobject_cast<QLineEdit*>(candidate);
            if (field) {
                field->deselect();
                field->end(false);
            }
            return;
        }
    }
}

void C_EditListCtrl::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    const Editor* editor = EditorOf(m_cursorColumn);
    if (m_forwardFocus && editor && !editor->widget->isHidden()) {
        editor->widget->setFocus(event->reason());
        return;
    }
    // Reached by the keyboard, a list without rows opens its first one, so typing can begin.
    const bool byKeyboard =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (m_forwardFocus && byKeyboard && rowCount() == 0 && isEnabled()) {
        FirstCell();
    }
}

void C_EditListCtrl::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    emit pressedByMouse();
    CommitCurrentCell();
    const QPoint position = event->position().toPoint();
    const int row = rowAt(position.y());
    if (row < 0) {
        // Below the last row: a new row at the end, or the start of the last row when that is
        // still empty.
        LastCell();
        NextCell();
        return;
    }
    const int hitColumn = columnAt(position.x());
    const int column = hitColumn >= 0 ? hitColumn : columnCount() - 1;
    // Leaving the last row removes it when it is empty; a click into that row itself keeps it.
    if (m_cursorRow == rowCount() - 1 && m_cursorRow != 0 && row != m_cursorRow) {
        PrevRow();
    }
    SelectCell(row, column, true);
}

// Dragging and double clicks select nothing of their own: the cursor decides the selected row.
void C_EditListCtrl::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTableWidget::mouseMoveEvent(event);
}

void C_EditListCtrl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void C_EditListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

// A scroll of the user (scroll bar, wheel) stores the open cell first; once the cells have moved,
// the cursor cell opens again where it now lies, or stays closed when it has left the view.
void C_EditListCtrl::OnScrollAction(int sliderPosition, int value) {
    CommitCurrentCell();
    if (sliderPosition == value) {
        SelectCell(m_cursorRow, m_cursorColumn, false);
    } else {
        m_reopenAfterScroll = true;
    }
}

void C_EditListCtrl::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    if (std::exchange(m_reopenAfterScroll, false)) {
        SelectCell(m_cursorRow, m_cursorColumn, false);
    }
}

// A wider list gives its last column the room it gained; an open editor stays over its cell.
void C_EditListCtrl::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    if (columnCount() == 0) {
        return;
    }
    AutoSizeColumn(columnCount() - 1);
    const Editor* editor = EditorOf(m_cursorColumn);
    if (editor && !editor->widget->isHidden() && IsCell(m_cursorRow, m_cursorColumn)) {
        editor->widget->setGeometry(EditorRect(m_cursorRow, m_cursorColumn));
    }
}

// After a column was resized or a header clicked, the editor takes the new width of its cell.
void C_EditListCtrl::OnHeaderReleased() {
    CommitCurrentCell();
    SelectCell(m_cursorRow, m_cursorColumn, true);
}

} // namespace tavir
