#pragma once

#include <QTableWidget>

#include <libxml/tree.h>

#include <functional>
#include <map>
#include <string>

class QComboBox;
class QKeyEvent;
class QLineEdit;

namespace tavir {

class XmlDocument;

class C_ListHeader;

// The grid every data list of the program derives from: the user types straight into its cells.
// A cell cursor (row, column) marks the cell being edited; each editable column owns one editor
// that lies over the cursor cell while it is open. The list keeps display texts only: when the
// editor leaves its cell, CommitCell decides what is stored and what the cell shows. Each row
// carries the ID of the document element it shows, 0 while it has none. The list decides the
// keys and clicks of all lists, when a row is appended at the end and when an empty row goes
// again; the subclasses decide what a row means.
//
// The owner calls Initialize once the list is constructed (a constructor cannot reach the
// columns of its subclass) and gives it its accessible name.
class C_EditListCtrl : public QTableWidget {
    Q_OBJECT
public:
    enum class ComboStyle {
        DropDownList,     // only the items can be chosen
        EditableDropDown, // items or free text
    };

    // What the user stores goes into the undo journal of the document, if it has one.
    explicit C_EditListCtrl(QWidget* parent = nullptr, const XmlDocument* document = nullptr);

    // Long column captions show on two lines, so that more columns fit beside each other.
    void ShowCaptionsOnTwoLines();
    // Sizes every column to its texts and header; the last one reaches the right edge.
    virtual void AutoSizeColumns();
    // Removes the cursor row; the text open in its editor is discarded.
    virtual void DeleteCurrentRow();
    // Subclasses forget what they are bound to (a station).
    virtual void ResetState();
    // ResetState, then BuildColumns.
    virtual void Initialize();
    // Hides and empties every editor, puts the cursor on 0/0 and removes all rows.
    virtual void DeleteAllRows();
    // Removes rows, columns and editors. Subclasses call it first, then add their columns and
    // create their editors.
    virtual bool BuildColumns();
    // Stores the text the user left in a cell and returns what the cell shows. comboIndex is the
    // chosen item of a combo editor, -1 for an edit field or when no item matches.
    virtual QString CommitCell(int row, int column, const QString& text, int comboIndex);
    // A row appended by navigation.
    virtual void OnRowInserted(int row);
    // A row about to be removed by navigation or deletion.
    virtual void OnRowDeleted(int row);
    // A row outside the list counts as empty.
    virtual bool IsRowEmpty(int row) const;
    // The document element the row shows; nullptr for a row without one.
    virtual xmlNode* GetRowElement(int row) const;
    // The column that shows the attribute of a row's element; -1 for none.
    virtual int ColumnOfAttribute(const std::string& attribute) const;
    // Whether moving on past the last row appends a new one; a list of fixed rows says no.
    virtual bool CanAppendRows() const { return true; }
    // The list of the column's combo editor is about to open, by mouse or keyboard: the moment to
    // fill it.
    virtual void OnComboListAboutToOpen(int column);
    // A click on a column header, with the modifier keys held at the click.
    virtual void OnHeaderClicked(int column, Qt::KeyboardModifiers modifiers);

    // The column's editor, created hidden on first use; nullptr when the column already has an
    // editor of the other kind. maxChars 0 means no limit.
    QLineEdit* CreateEditEditor(int column, int maxChars);
    QComboBox* CreateComboEditor(int column, ComboStyle style, int maxChars);
    QLineEdit* GetEditEditor(int column) const;
    QComboBox* GetComboEditor(int column) const;
    void DestroyEditors();

    // Moves the cursor to the cell, selects its row and opens its editor with the focus; false
    // when the cell does not exist (nothing changes) or has no editor (only the row is selected).
    bool SelectCell(int row, int column, bool scroll = true);
    // Closes the open editor without storing its text.
    void HideEditor();
    // Puts the cursor cell's stored text back into its editor.
    void ReloadEditorText();
    // Stores the open editor's text through CommitCell and closes the editor.
    void CommitCurrentCell();
    // CommitCurrentCell, then removes the cursor row when it is empty and holds no data; true
    // when the row went. The cell cursor opens again only where the keyboard was in the list.
    bool CommitAndDropEmptyRow(bool scroll);
    // Leads the keyboard to the cell: opens it, or else the next cell of its row that has an
    // editor; the list itself takes the focus when there is none, or no such row.
    void FocusCell(int row, int column);

    void NextCell();
    void PrevCell();
    void FirstCell();
    void LastCell();
    void RowStart();
    void RowEnd();
    void NextRow();
    void PrevRow();

    int CursorRow() const { return m_cursorRow; }
    int CursorColumn() const { return m_cursorColumn; }
    // The editor open over the cell at the cursor; nullptr when none is shown.
    QWidget* OpenCellEditor() const;

    // Where the user is in the list: the cell cursor, the scroll position and whether the
    // keyboard is in the list.
    struct Place {
        int row = 0;
        int column = 0;
        int top = 0;
        int left = 0;
        bool keyboard = false;
    };
    Place CurrentPlace() const;
    // After the rows were filled again: the cursor on its cell again (on the last row when its own
    // went), the list scrolled as it was; the editor opens only where the keyboard was.
    void ReturnTo(const Place& place);

    int RowId(int row) const;
    void SetRowId(int row, int id);
    QString CellText(int row, int column) const;
    void SetCellText(int row, int column, const QString& text);
    // Adds a column at the right end; returns its index.
    int AppendColumn(const QString& header);
    // Inserts a row with empty cells and ID 0 (at the end for a row beyond it); returns its index.
    int InsertEmptyRow(int row);
    // Puts the rows (texts and IDs) in the order of less, a stable sort; the cursor stays where it
    // is, not with its row.
    void SortRows(const std::function<bool(int rowA, int rowB)>& less);

signals:
    // A click of the left mouse button into the cells, before the list handles it.
    void pressedByMouse();

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Editor {
        QWidget* widget = nullptr;
        int maxChars = 0;
    };

    const Editor* EditorOf(int column) const;
    bool HasEditors() const { return !m_editors.empty(); }
    bool IsCell(int row, int column) const;
    QRect EditorRect(int row, int column) const;
    // An empty row goes by navigation or a commit only when its element holds nothing
    // (HoldsData): data the list does not show is never dropped with it.
    bool IsRowDroppable(int row) const;
    bool HasKeyboard() const;
    QString HeaderText(int column) const;
    // How a screen reader names the cell's editor: its column, then its row ("Entnahme (m³),
    // März").
    QString CellName(int row, int column) const;
    void AutoSizeColumn(int column);

    void OpenEditor(QWidget* editor, int row, int column);
    void CloseEditor(QWidget* editor);
    void KeepFocusAwayFrom(QWidget* editor);
    void OpenEditableCell(int row, bool fromRight);
    void RemoveRow(int row);
    void ClampCursorRow();

    // Keys on the list or one of its editors; true when the list took the key.
    bool HandleKey(QKeyEvent* key, bool shortcutOverride);
    bool IsComboListOpen() const;
    void DropDownOrMove(bool down);
    void PassFocusOn(bool forward);
    void OnScrollAction(int sliderPosition, int value);
    void OnHeaderReleased();

    // First, since the header made next already sends events that are grouped for it.
    const XmlDocument* m_document;
    C_ListHeader* m_header;
    int m_cursorRow = 0;
    int m_cursorColumn = 0;
    std::map<int, Editor> m_editors;
    // Off while the list takes the focus from its own editor, which must not get it back.
    bool m_forwardFocus = true;
    // Set by a scroll of the user that will move the cells; the cursor cell opens again after it.
    bool m_reopenAfterScroll = false;
    // What the open editor showed when it was opened: leaving it so stores nothing.
    QString m_openedText;
    // The modifiers of the last mouse release on the header, for the click it completes.
    Qt::KeyboardModifiers m_headerModifiers;
};

} // namespace tavir
