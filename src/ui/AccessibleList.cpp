/*
 * Presents the edit list to screen readers as a table whose captions and row headers are children
 * as well. The factory makes a ListTable for a list, and that makes a ListCell for a place when it
 * is first asked for. Cells hold only their position and read text, geometry and state from the
 * list at each call, so nothing has to be kept in step with the data. The registered cells are
 * remembered by position and must be dropped whenever rows or columns change.
 */
#include "ui/AccessibleList.h"

#include "ui/EditListCtrl.h"

#include <QAccessibleObject>
#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QWindow>

#include <map>
#include <utility>

namespace tavir {

namespace {

// Null as long as the top-level window has no native window yet.
QWindow* WindowOf(const QWidget* widget) {
    return widget->window()->windowHandle();
}

// A place in the table: row -1 is the row of column captions, column -1 the column of row
// headers, both -1 the corner.
class ListCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    ListCell(C_EditListCtrl* view, int row, int column)
        : m_view(view), m_row(row), m_column(column) {}

    // A cell can outlive the list, as a screen reader may still hold it; the guarded pointer is
    // null then.
    bool isValid() const override { return !m_view.isNull(); }
    // A cell has no QObject behind it, so Qt cannot tie its lifetime to one. ListTable registers
    // and deletes the cells instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return isValid() ? WindowOf(m_view) : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_view.data());
    }
    // The editor open over the cell is the cell's one child: what is typed is heard there.
    QAccessibleInterface* child(int index) const override {
        QWidget* editor = index == 0 ? Editor() : nullptr;
        return editor ? QAccessible::queryAccessibleInterface(editor) : nullptr;
    }
    int childCount() const override { return Editor() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The editor is recognised by its widget, not by comparing interface pointers.
        QWidget* editor = Editor();
        return editor && child && child->object() == editor ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override {
        // Any other kind of text, the value included, is empty; the cell's content is given as its
        // name.
        if (kind != QAccessible::Name || !isValid()) {
            return {};
        }
        if (IsCaption()) {
            return m_view->model()->headerData(m_column, Qt::Horizontal).toString();
        }
        if (IsRowHeader()) {
            return m_view->model()->headerData(m_row, Qt::Vertical).toString();
        }
        return Index().data().toString();
    }

    // In screen coordinates. An empty rectangle means that the place is not shown.
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        if (IsCaption()) {
            const QHeaderView* header = m_view->horizontalHeader();
            if (header->isHidden()) {
                return {};
            }
            // The section's position already takes horizontal scrolling into account, as it is
            // relative to the header's viewport.
            const QRect section(header->sectionViewportPosition(m_column), 0,
                                header->sectionSize(m_column), header->height());
            return section.translated(header->viewport()->mapToGlobal(QPoint(0, 0)));
        }
        if (IsCell()) {
            // visualRect is relative to the table's viewport, so it is moved by that viewport's
            // place on the screen.
            return m_view->visualRect(Index()).translated(
                m_view->viewport()->mapToGlobal(QPoint(0, 0)));
        }
        return {}; // the row headers and the corner are hidden
    }

    QAccessible::Role role() const override {
        if (IsCell()) {
            return QAccessible::Cell;
        }
        if (IsCaption()) {
            return QAccessible::ColumnHeader;
        }
        // What is left after cell, caption and row header is the corner.
        return IsRowHeader() ? QAccessible::RowHeader : QAccessible::Pane;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        if (IsCell()) {
            const QModelIndex index = Index();
            state.selectable = true;
            state.focusable = true;
            state.selected = m_view->selectionModel()->isSelected(index);
            // True only while the list itself has the keyboard. When the cell's editor has it,
            // focusChild of the table names the editor instead.
            state.focused = m_view->hasFocus() && m_view->currentIndex() == index;
        }
        const QRect shown =
            m_view->viewport()->rect().translated(m_view->viewport()->mapToGlobal(QPoint(0, 0)));
        // A cell scrolled out of the viewport counts as invisible, though its interface stays
        // usable.
        state.invisible = !m_view->isVisible() || !rect().intersects(shown);
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Qt finds the cell's table side through this cast; without it indexOfChild of the table
        // would get null and answer -1.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        // Row -1 is the caption row, so this is the caption over the cell.
        return HeaderAt(-1, m_column);
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return HeaderAt(m_row, -1); }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    bool IsCaption() const { return m_row < 0 && m_column >= 0; }
    bool IsRowHeader() const { return m_column < 0 && m_row >= 0; }
    bool IsCell() const { return m_row >= 0 && m_column >= 0; }
    QModelIndex Index() const { return m_view->model()->index(m_row, m_column); }
    // The list has at most the editor at its cursor, so any place other than the cursor's answers
    // null, as do captions and headers.
    QWidget* Editor() const {
        if (!isValid() || !IsCell() || m_view->CursorRow() != m_row ||
            m_view->CursorColumn() != m_column) {
            return nullptr;
        }
        return m_view->OpenCellEditor();
    }

    // The caption of a column (row -1) or the header of a row (column -1); none for the corner.
    QList<QAccessibleInterface*> HeaderAt(int row, int column) const {
        if (row < 0 && column < 0) {
            return {};
        }
        // Goes through the table's child() rather than cellAt(), which answers a column of -1 with
        // the corner.
        QAccessibleInterface* list = parent();
        const int columns = list->tableInterface()->columnCount();
        // The same numbering as indexOfChild. With 4 columns, the header of row 2 is child (2 + 1)
        // * 5 + 0 = 15.
        QAccessibleInterface* header =
            list->child((row < 0 ? 0 : row + 1) * (columns + 1) + (column < 0 ? 0 : column + 1));
        return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>();
    }

    QPointer<C_EditListCtrl> m_view;
    int m_row;
    int m_column;
};

// The table's own interface, which also creates, remembers and deletes those of its places. Its
// children are numbered row by row over a grid that is one row and one column larger than the
// model, starting with the corner as child 0.
class ListTable : public QAccessibleObject, public QAccessibleTableInterface {
public:
    explicit ListTable(C_EditListCtrl* view) : QAccessibleObject(view) {}
    // The cells are registered with Qt separately and would otherwise stay behind after the table.
    ~ListTable() override { ForgetCells(); }

    QWindow* window() const override { return WindowOf(view()); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view()->parentWidget());
    }
    // The extra row and column are those of the headers: 3 rows and 4 columns make 4 * 5 = 20
    // children.
    int childCount() const override { return (rowCount() + 1) * (columnCount() + 1); }

    QAccessibleInterface* child(int index) const override {
        const int width = columnCount() + 1;
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        // With 4 columns, child 7 lies in row 7 / 5 - 1 = 0 and column 7 % 5 - 1 = 1. Child 0
        // gives -1 and -1, the corner.
        return Place(index / width - 1, index % width - 1);
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        // A cell's editor has the cell and not the table as its place in the tree, and children of
        // other tables have another parent; both give -1.
        if (child == nullptr || child->parent() != this) {
            return -1;
        }
        // The accessor is not const in Qt, hence the cast; nothing is changed through it.
        const QAccessibleTableCellInterface* cell =
            const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        if (cell == nullptr) {
            return -1;
        }
        // The reverse of child(): row 0, column 1 with 4 columns is 1 * 5 + 2 = 7. Both formulas
        // must change together.
        return (cell->rowIndex() + 1) * (columnCount() + 1) + cell->columnIndex() + 1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        // The point comes in screen coordinates, whereas indexAt expects those of the viewport. A
        // point that meets no cell gives null.
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? Place(index.row(), index.column()) : nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        if (!current.isValid()) {
            return nullptr;
        }
        // With the keyboard in the cell's editor, the editor is what has the focus.
        QWidget* editor = view()->OpenCellEditor();
        // An editor may be made of several widgets, so focus on one inside it counts too.
        if (editor && (editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget()))) {
            return QAccessible::queryAccessibleInterface(editor);
        }
        // Null when the keyboard is elsewhere in the program, even though the list still has a
        // current cell.
        return view()->hasFocus() ? Place(current.row(), current.column()) : nullptr;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return view()->accessibleName();
        }
        return kind == QAccessible::Description ? view()->accessibleDescription() : QString();
    }

    QRect rect() const override {
        if (!view()->isVisible()) {
            return {};
        }
        return QRect(view()->mapToGlobal(QPoint(0, 0)), view()->size());
    }

    QAccessible::Role role() const override { return QAccessible::Table; }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = view()->focusPolicy() != Qt::NoFocus;
        state.focused = view()->hasFocus();
        state.invisible = !view()->isVisible();
        state.disabled = !view()->isEnabled();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Needed for tableInterface(), through which cells and Qt reach the methods for rows and
        // columns.
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : nullptr;
    }

    // Never null for a place outside the table: a bad column gives the corner, and a bad row with
    // a good column gives that column's caption. So cellAt(-1, 2) is the caption of column 2.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (column < 0 || column >= columnCount()) {
            return Place(-1, -1);
        }
        if (row < 0 || row >= rowCount()) {
            return Place(-1, column);
        }
        return Place(row, column);
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override {
        return view()->model()->headerData(column, Qt::Horizontal).toString();
    }
    QString rowDescription(int row) const override {
        return view()->model()->headerData(row, Qt::Vertical).toString();
    }
    int columnCount() const override { return view()->model()->columnCount(); }
    int rowCount() const override { return view()->model()->rowCount(); }

    int selectedCellCount() const override {
        return static_cast<int>(view()->selectionModel()->selectedIndexes().size());
    }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : view()->selectionModel()->selectedIndexes()) {
            cells.append(Place(index.row(), index.column()));
        }
        return cells;
    }
    int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        // The selection model lists a column here only when it is selected in all its rows; single
        // selected cells do not count.
        for (const QModelIndex& index : view()->selectionModel()->selectedColumns()) {
            columns.append(index.column());
        }
        return columns;
    }
    QList<int> selectedRows() const override {
        QList<int> rows;
        // As with columns, only rows that are selected over their full width.
        for (const QModelIndex& index : view()->selectionModel()->selectedRows()) {
            rows.append(index.row());
        }
        return rows;
    }
    bool isColumnSelected(int column) const override {
        return view()->selectionModel()->isColumnSelected(column);
    }
    bool isRowSelected(int row) const override {
        return view()->selectionModel()->isRowSelected(row);
    }
    // The list moves its cursor and opens its editors itself; a selection from outside would
    // bypass both.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // Whatever the kind of change, all cells are dropped: they are kept by position, and after an
    // insertion or removal a position may stand for other data.
    void modelChange(QAccessibleTableModelChangeEvent*) override { ForgetCells(); }

private:
    // The cast needs no check, because ListFactory creates this interface only for a
    // C_EditListCtrl.
    C_EditListCtrl* view() const { return static_cast<C_EditListCtrl*>(object()); }

    // Each place keeps one interface until the rows or columns change, so that a screen reader
    // meets the same cell again.
    QAccessibleInterface* Place(int row, int column) const {
        const std::pair<int, int> key(row, column);
        if (const auto known = m_cells.find(key); known != m_cells.end()) {
            // The number is looked up anew each time, since Qt may have deleted the interface
            // meanwhile. A new cell then takes its place under the same key.
            if (QAccessibleInterface* cell = QAccessible::accessibleInterface(known->second)) {
                return cell;
            }
        }
        auto* cell = new ListCell(view(), row, column);
        // Registering hands the cell over to Qt, so it must be freed through
        // deleteAccessibleInterface and never with delete. Only its number is kept here.
        m_cells[key] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }

    void ForgetCells() {
        for (const auto& [place, id] : m_cells) {
            // Deletes the cells themselves. Pointers handed out by Place are invalid after this,
            // and the map is emptied so that no old number is looked up again.
            QAccessible::deleteAccessibleInterface(id);
        }
        m_cells.clear();
    }

    // Mutable because the const queries create cells on first use. Holds places with -1 as well,
    // for captions, row headers and the corner.
    mutable std::map<std::pair<int, int>, QAccessible::Id> m_cells;
};

// Null for any other object tells Qt that this factory does not handle it, and Qt goes on looking
// elsewhere.
QAccessibleInterface* ListFactory(const QString&, QObject* object) {
    auto* list = qobject_cast<C_EditListCtrl*>(object);
    return list != nullptr ? new ListTable(list) : nullptr;
}

} // namespace

// Has effect for the whole process, so one call covers every list.
void InstallAccessibleLists() {
    QAccessible::installFactory(ListFactory);
}

} // namespace tavir
