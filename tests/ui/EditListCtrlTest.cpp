/*
 * Tests the editable list base through a small subclass that logs what the base asks of it. A test
 * shows rows written as texts with bars between the cells, opens a cell, sends real key or mouse
 * events to the window and compares rows, log, cursor, selection and focus. Tables of cases cover
 * keys, the combo box and clicks; single tests cover scrolling, widths, focus, names and
 * rebuilding during a commit. Show has to come first, as it creates the widgets that the other
 * helpers use, and Open clears the log, so expected logs hold only what the tested input caused.
 */
#include "ui/EditListCtrl.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace tavir {
namespace {

using Rows = std::vector<std::string>;
using Log = std::vector<std::string>;
using ComboStyle = C_EditListCtrl::ComboStyle;

struct Cell {
    int row;
    int column;
};

constexpr int kNameColumn = 0;   // edit field, at most 10 characters
constexpr int kNumberColumn = 1; // read-only
constexpr int kKindColumn = 2;   // combo box with the items Alpha, Beta, Gamma
constexpr int kValueColumn = 3;  // edit field without limit
constexpr int kNameLimit = 10;

// A list as the program's lists use the base: its columns and editors, and a record of what the
// base asks of it. Each commit stores the text trimmed, so the cells show what CommitCell returned.
class TestList : public C_EditListCtrl {
public:
    TestList(ComboStyle comboStyle, QWidget* parent)
        : C_EditListCtrl(parent), comboStyle_(comboStyle) {}

    // Also runs in the middle of a commit in ListRebuiltDuringACommitKeepsWorking, which expects
    // four columns afterwards. The base version therefore comes first, and the columns are
    // appended after it in the order of the constants above.
    bool BuildColumns() override {
        C_EditListCtrl::BuildColumns();
        AppendColumn(QStringLiteral("Name"));
        AppendColumn(QStringLiteral("Nr"));
        AppendColumn(QStringLiteral("Art"));
        AppendColumn(QStringLiteral("Wert"));
        // The second column gets no editor, and that alone makes it read-only here.
        CreateEditEditor(kNameColumn, kNameLimit);
        CreateComboEditor(kKindColumn, comboStyle_, 8)
            ->addItems({QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")});
        // A limit of 0 means none.
        CreateEditEditor(kValueColumn, 0);
        AutoSizeColumns();
        return true;
    }
    // The log takes the text as typed, before trimming: " b " is logged with its blanks while the
    // cell then shows "b". The index is -1 for an edit field and for combo text that matches no
    // item.
    QString CommitCell(int row, int column, const QString& text, int comboIndex) override {
        log.push_back("commit " + std::to_string(row) + "," + std::to_string(column) + " '" +
                      text.toStdString() + "' " + std::to_string(comboIndex));
        // Runs while the base still waits for the returned text, so a test can delete the very row
        // being stored.
        if (onCommit) {
            onCommit();
        }
        return text.trimmed();
    }
    void OnRowInserted(int row) override { log.push_back("inserted " + std::to_string(row)); }
    void OnRowDeleted(int row) override { log.push_back("deleted " + std::to_string(row)); }

    Log log;
    std::function<void()> onCommit;

private:
    ComboStyle comboStyle_;
};

// One keyboard input: a key with modifiers, or text typed character by character.
struct Input {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // When set, Press types this text and ignores key and modifiers.
    const char* text = nullptr;
};

Input Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {key, modifiers, nullptr};
}
Input Type(const char* text) {
    return {Qt::Key_unknown, Qt::NoModifier, text};
}

const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// A shown, active window with a field before the list, the list and a field after it, so that
// the focus has somewhere to go.
class EditListTest : public ::testing::Test {
protected:
    // Call it once per test, since it gives the window its layout. The window owns the widgets, so
    // the plain pointers need no delete. Qt's tab order follows the order of creation, which puts
    // the list between the two fields.
    void Show(const Rows& rows, ComboStyle comboStyle = ComboStyle::DropDownList) {
        auto* layout = new QVBoxLayout(&window_);
        before_ = new QLineEdit(&window_);
        list_ = new TestList(comboStyle, &window_);
        after_ = new QLineEdit(&window_);
        layout->addWidget(before_);
        layout->addWidget(list_);
        layout->addWidget(after_);
        // Has to come before the rows, whose cells need the columns.
        list_->Initialize();
        for (const std::string& row : rows) {
            const int index = list_->InsertEmptyRow(list_->rowCount());
            // Empty parts are kept: "a||Beta|1" gives "a", "", "Beta" and "1", and "|||" gives
            // four empty cells.
            const QStringList cells = QString::fromStdString(row).split(u'|');
            for (int column = 0; column < cells.size(); ++column) {
                list_->SetCellText(index, column, cells[column]);
            }
            // Ids start at 1 because 0 marks a row without one.
            list_->SetRowId(index, index + 1);
        }
        list_->AutoSizeColumns();
        window_.resize(600, 300);
        window_.show();
        // Without an active window no widget has the focus and the key tests would have no target.
        // The assertion leaves only Show, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    // Opens a cell as the program does and forgets what that took.
    void Open(int row, int column) {
        list_->SelectCell(row, column, true);
        list_->log.clear();
    }

    void Press(const Input& input) {
        // Keys go to the window and not to a chosen widget, so the focus decides who gets them, as
        // with a real keyboard. The handle exists only once the window has been created.
        QWindow* target = window_.windowHandle();
        if (!input.text) {
            QTest::keyClick(target, input.key, input.modifiers);
            return;
        }
        // Sends one key per byte, so the text has to be ASCII.
        for (const char* c = input.text; *c; ++c) {
            QTest::keyClick(target, *c);
        }
    }
    void Press(const std::vector<Input>& inputs) {
        for (const Input& input : inputs) {
            Press(input);
        }
    }

    // Clicks the middle of a cell, or below the last row for row -1.
    void Click(int row, int column = 0) {
        QPoint point;
        if (row < 0) {
            const int rows = list_->rowCount();
            // In an empty list the point lies 10 pixels below the top. The column plays no part
            // below the rows.
            const int bottom =
                rows == 0 ? 0 : list_->visualRect(list_->model()->index(rows - 1, 0)).bottom();
            point = QPoint(10, bottom + 10);
        } else {
            point = list_->visualRect(list_->model()->index(row, column)).center();
        }
        // Item views take mouse events on their viewport, and visualRect gives its coordinates.
        QTest::mouseClick(list_->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }

    // Writes the rows in the form that Show reads, so input and expectation can be compared as
    // texts.
    Rows Shown() const {
        Rows rows;
        for (int row = 0; row < list_->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list_->columnCount(); ++column) {
                cells << list_->CellText(row, column);
            }
            rows.push_back(cells.join(u'|').toStdString());
        }
        return rows;
    }

    // Gives nullptr for a column with neither kind of editor, such as kNumberColumn.
    QWidget* Editor(int column) const {
        if (QWidget* edit = list_->GetEditEditor(column)) {
            return edit;
        }
        return list_->GetComboEditor(column);
    }
    // The editor shown over the cursor cell, or nullptr when none is shown.
    QWidget* OpenEditor() const {
        QWidget* editor = Editor(list_->CursorColumn());
        return editor && editor->isVisible() ? editor : nullptr;
    }
    // Gives -1 when no row or more than one is selected.
    int SelectedRow() const {
        const QModelIndexList rows = list_->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().row() : -1;
    }
    QRect CellRect(int row, int column) const {
        return list_->visualRect(list_->model()->index(row, column));
    }
    // The cursor stands on the cell, whose editor lies over it with the focus.
    ::testing::AssertionResult EditorOpenAt(int row, int column) const {
        // The cursor is checked first because OpenEditor looks up the editor by the cursor's
        // column; on a wrong cell the later checks would speak of another editor.
        if (list_->CursorRow() != row || list_->CursorColumn() != column) {
            return ::testing::AssertionFailure()
                   << "cursor on " << list_->CursorRow() << "," << list_->CursorColumn();
        }
        const QWidget* editor = OpenEditor();
        if (!editor) {
            return ::testing::AssertionFailure() << "no editor shown";
        }
        // Only the centre of the cell has to be covered, so an editor slightly larger or smaller
        // than the cell passes.
        if (!editor->geometry().contains(CellRect(row, column).center())) {
            return ::testing::AssertionFailure() << "editor beside its cell";
        }
        if (QApplication::focusWidget() != editor) {
            return ::testing::AssertionFailure() << "editor without focus";
        }
        return ::testing::AssertionSuccess();
    }

    QWidget window_;
    QLineEdit* before_ = nullptr;
    TestList* list_ = nullptr;
    QLineEdit* after_ = nullptr;
};

enum class Focus { Editor, List, After, Before };

// The log is compared as a whole and in order, so an empty expectedLog demands that nothing was
// stored, inserted or deleted. The expected cell counts rows as they stand after the input.
struct KeyCase {
    const char* id;
    Rows rows;
    Cell start;
    std::vector<Input> input;
    Rows expectedRows;
    Cell expected;
    Log expectedLog;
    Focus focus = Focus::Editor;
};

// clang-format off
const KeyCase kKeyCases[] = {
    {"TabInLastCellOfFilledLastRowAppendsRow",
     {"a||Beta|1"}, {0, 3}, {Key(Qt::Key_Tab)},
     {"a||Beta|1", "|||"}, {1, 0}, {"inserted 1"}},
    {"TabInLastCellOfEmptyLastRowReturnsToItsStart",
     {"a||Beta|1", "|||"}, {1, 3}, {Key(Qt::Key_Tab)},
     {"a||Beta|1", "|||"}, {1, 0}, {}},
    {"TabPassesOverReadOnlyColumnAndShowsWhatCommitReturned",
     {"a|7|Beta|1"}, {0, 0}, {Type(" b "), Key(Qt::Key_Tab)},
     {"b|7|Beta|1"}, {0, 2}, {"commit 0,0 ' b ' -1"}},
    {"ShiftTabFromStartOfEmptyLastRowRemovesIt",
     {"a||Beta|1", "|||"}, {1, 0}, {Key(Qt::Key_Tab, kShift)},
     {"a||Beta|1"}, {0, 3}, {"deleted 1"}},
    {"BacktabActsAsShiftTab",
     {"a||Beta|1"}, {0, 2}, {Key(Qt::Key_Backtab, kShift)},
     {"a||Beta|1"}, {0, 0}, {}},
    {"ShiftTabInFirstCellKeepsItOpen",
     {"a|||"}, {0, 0}, {Type("z"), Key(Qt::Key_Tab, kShift)},
     {"z|||"}, {0, 0}, {"commit 0,0 'z' -1"}},
    {"UpFromEmptyMiddleRowRemovesIt",
     {"a|||", "|||", "c|||"}, {1, 3}, {Key(Qt::Key_Up)},
     {"a|||", "c|||"}, {0, 3}, {"deleted 1"}},
    {"DownStopsAtLastRowWithoutAppending",
     {"a|||", "b|||"}, {0, 0}, {Key(Qt::Key_Down), Key(Qt::Key_Down)},
     {"a|||", "b|||"}, {1, 0}, {}},
    {"CtrlDownAndCtrlUpMoveBetweenRows",
     {"a|||", "b|||"}, {0, 3}, {Key(Qt::Key_Down, kCtrl), Key(Qt::Key_Up, kCtrl)},
     {"a|||", "b|||"}, {0, 3}, {}},
    {"CtrlDeleteDiscardsTypedTextAndRemovesRow",
     {"a|||", "b|||", "c|||"}, {1, 0}, {Type("zzz"), Key(Qt::Key_Delete, kCtrl)},
     {"a|||", "c|||"}, {1, 0}, {"deleted 1"}},
    {"CtrlDeleteOnOnlyRowLeavesListEmpty",
     {"a|||"}, {0, 0}, {Key(Qt::Key_Delete, kCtrl)},
     {}, {0, 0}, {"deleted 0"}, Focus::List},
    {"DeleteAloneDeletesACharacter",
     {"abc|||"}, {0, 0},
     {Type("xyz"), Key(Qt::Key_Left), Key(Qt::Key_Left), Key(Qt::Key_Delete), Key(Qt::Key_Tab)},
     {"xz|||"}, {0, 2}, {"commit 0,0 'xz' -1"}},
    {"EscapeRestoresStoredTextAndKeepsCellOpen",
     {"abc|||"}, {0, 0}, {Type("zz"), Key(Qt::Key_Escape), Key(Qt::Key_Tab)},
     {"abc|||"}, {0, 2}, {}},
    {"EnterGoesToStartOfNextRowNewAtTheEnd",
     {"a||Beta|1"}, {0, 0}, {Key(Qt::Key_Return)},
     {"a||Beta|1", "|||"}, {1, 0}, {"inserted 1"}},
    {"ShiftEnterAppendsRowAfterLastOne",
     {"a|||", "b|||"}, {0, 0}, {Key(Qt::Key_Enter, kShift)},
     {"a|||", "b|||", "|||"}, {2, 0}, {"inserted 2"}},
    {"EndAndHomeGoToLastAndFirstEditableCellOfRow",
     {"a||Beta|1"}, {0, 2}, {Key(Qt::Key_End), Key(Qt::Key_Home)},
     {"a||Beta|1"}, {0, 0}, {}},
    {"CtrlHomeRemovesEmptyRowAndOpensFirstCell",
     {"a|||", "b|||", "|||"}, {2, 3}, {Key(Qt::Key_Home, kCtrl)},
     {"a|||", "b|||"}, {0, 0}, {"deleted 2"}},
    {"ShiftEndOpensLastCellOfLastRow",
     {"a|||", "b|||"}, {0, 0}, {Key(Qt::Key_End, kShift)},
     {"a|||", "b|||"}, {1, 3}, {}},
    {"CtrlTabInEmptyLastRowGoesBackARowAndLeavesList",
     {"a|||", "|||"}, {1, 0}, {Key(Qt::Key_Tab, kCtrl)},
     {"a|||"}, {0, 0}, {"deleted 1"}, Focus::After},
    {"CtrlEnterInFilledRowLeavesListWithoutStoring",
     {"a|||"}, {0, 0}, {Type("b"), Key(Qt::Key_Return, kCtrl)},
     {"a|||"}, {0, 0}, {}, Focus::After},
    {"CtrlShiftTabLeavesListBackwards",
     {"a|||"}, {0, 3}, {Key(Qt::Key_Backtab, kCtrl | kShift)},
     {"a|||"}, {0, 3}, {}, Focus::Before},
};
// clang-format on

void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.id;
}

class KeyTest : public EditListTest, public ::testing::WithParamInterface<KeyCase> {};

// Deleted rows shift the numbers: Ctrl+Delete on row 1 of a, b, c logs "deleted 1" and leaves the
// cursor on row 1, which is now c. Up from an empty row 1 deletes it too, but ends on row 0 in the
// same column. Leaving the list with Ctrl+Return stores nothing, so a typed "b" is gone and the
// row still shows "a".
TEST_P(KeyTest, MovesTheCursorAddsAndRemovesRows) {
    const KeyCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Show(c.rows));
    Open(c.start.row, c.start.column);
    Press(c.input);

    EXPECT_EQ(Shown(), c.expectedRows);
    EXPECT_EQ(list_->log, c.expectedLog);
    EXPECT_EQ(list_->CursorRow(), c.expected.row);
    EXPECT_EQ(list_->CursorColumn(), c.expected.column);
    // An emptied list still reports the cursor at 0,0, but no row is selected.
    EXPECT_EQ(SelectedRow(), c.expectedRows.empty() ? -1 : c.expected.row);
    switch (c.focus) {
    case Focus::Editor:
        EXPECT_TRUE(EditorOpenAt(c.expected.row, c.expected.column));
        break;
    case Focus::List:
        EXPECT_EQ(QApplication::focusWidget(), list_);
        break;
    case Focus::After:
        EXPECT_EQ(QApplication::focusWidget(), after_);
        break;
    case Focus::Before:
        EXPECT_EQ(QApplication::focusWidget(), before_);
        break;
    }
}

// The ids become test names, so they have to be unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(EditList, KeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.id); });

// One text is enough for the commit, as leaving a single cell stores at most once.
struct ComboCase {
    const char* id;
    ComboStyle style;
    const char* cellText;
    std::vector<Input> input;
    std::string expectedCommit;
};

// clang-format off
// An empty expected commit: leaving the cell stores nothing.
const ComboCase kComboCases[] = {
    // Passing through chooses nothing, so nothing is invented.
    {"EmptyListCommitsNothing",
     ComboStyle::DropDownList, "", {}, ""},
    {"EmptyEditableComboCommitsNothing",
     ComboStyle::EditableDropDown, "", {}, ""},
    {"OpenedEmptyListHighlightsNothing",
     ComboStyle::DropDownList, "", {Key(Qt::Key_Down)}, ""},
    {"FirstDownInOpenedEmptyListChoosesFirstItem",
     ComboStyle::DropDownList, "", {Key(Qt::Key_Down), Key(Qt::Key_Down)}, "commit 0,2 'Alpha' 0"},
    {"StoredTextSelectsItemIgnoringCase",
     ComboStyle::DropDownList, "gAMMA", {Key(Qt::Key_Down), Key(Qt::Key_Up)},
     "commit 0,2 'Beta' 1"},
    {"LetterChoosesItem",
     ComboStyle::DropDownList, "", {Type("b")}, "commit 0,2 'Beta' 1"},
    {"EscapeInOpenListKeepsStoredItem",
     ComboStyle::DropDownList, "Beta", {Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Escape)},
     ""},
    {"TypedTextCommitsFirstItemItBegins",
     ComboStyle::EditableDropDown, "Alpha", {Type("gam")}, "commit 0,2 'gam' 2"},
    {"FreeTextCommitsNoItem",
     ComboStyle::EditableDropDown, "Alpha", {Type("zz")}, "commit 0,2 'zz' -1"},
    {"FreeStoredTextStaysAsStored",
     ComboStyle::EditableDropDown, "frei", {}, ""},
    {"HighlightInEditableListIsChosen",
     ComboStyle::EditableDropDown, "Alpha", {Key(Qt::Key_Down), Key(Qt::Key_Down)},
     "commit 0,2 'Beta' 1"},
};
// clang-format on

void PrintTo(const ComboCase& c, std::ostream* out) {
    *out << c.id;
}

class ComboTest : public EditListTest, public ::testing::WithParamInterface<ComboCase> {};

// The Tab that leaves the cell is sent here and not listed in the cases. With "gAMMA" stored, item
// 2 is selected; Down opens the list, Up moves to item 1, and Tab commits 'Beta' 1. Typed "gam"
// finds item 2, yet the text is committed as typed and not completed to Gamma.
TEST_P(ComboTest, LeavingTheCellCommitsTextAndItem) {
    const ComboCase& c = GetParam();
    // The case's text lands in the third cell, the combo column.
    ASSERT_NO_FATAL_FAILURE(Show({std::string("a||") + c.cellText + "|"}, c.style));
    Open(0, kKindColumn);
    Press(c.input);
    Press(Key(Qt::Key_Tab));
    EXPECT_EQ(list_->log, c.expectedCommit.empty() ? Log{} : Log{c.expectedCommit});
    EXPECT_TRUE(EditorOpenAt(0, kValueColumn));
}

INSTANTIATE_TEST_SUITE_P(EditList, ComboTest, ::testing::ValuesIn(kComboCases),
                         [](const auto& info) { return std::string(info.param.id); });

// The second row gives the cursor somewhere to go, so a Down that wrongly reached the list would
// show. Beta is item 1: the first Down only opens the drop-down, the second moves the highlight to
// item 2.
TEST_F(EditListTest, DownOpensTheComboListAndMovesItsHighlight) {
    ASSERT_NO_FATAL_FAILURE(Show({"a||Beta|", "b|||"}));
    Open(0, kKindColumn);
    QComboBox* combo = list_->GetComboEditor(kKindColumn);

    Press(Key(Qt::Key_Down));
    ASSERT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(list_->CursorRow(), 0);
    Press(Key(Qt::Key_Down));
    EXPECT_EQ(combo->view()->currentIndex().row(), 2);
    EXPECT_EQ(list_->CursorRow(), 0);

    // A single Tab takes the highlighted item, closes the drop-down and moves on.
    Press(Key(Qt::Key_Tab));
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(list_->log, Log{"commit 0,2 'Gamma' 2"});
    EXPECT_EQ(list_->CellText(0, kKindColumn), QStringLiteral("Gamma"));
    EXPECT_TRUE(EditorOpenAt(0, kValueColumn));
}

struct ClickCase {
    const char* id;
    Rows rows;
    Cell start;
    std::vector<Cell> clicks; // row -1: below the last row
    Rows expectedRows;
    Cell expected;
    Log expectedLog;
    // False for a click on a column without an editor; the list itself must then have the focus.
    bool editorOpen = true;
};

// clang-format off
const ClickCase kClickCases[] = {
    {"BelowLastRowTwiceAddsOneRow",
     {"a|||"}, {0, 0}, {{-1, 0}, {-1, 0}},
     {"a|||", "|||"}, {1, 0}, {"inserted 1"}},
    {"IntoEmptyListStartsFirstRow",
     {}, {0, 0}, {{-1, 0}},
     {"|||"}, {0, 0}, {"inserted 0"}},
    {"OnCellOpensIt",
     {"a|||", "b|||"}, {0, 0}, {{1, 3}},
     {"a|||", "b|||"}, {1, 3}, {}},
    {"LeavingEmptyLastRowRemovesIt",
     {"a|||", "|||"}, {1, 0}, {{0, 3}},
     {"a|||"}, {0, 3}, {"deleted 1"}},
    {"IntoEmptyLastRowItselfKeepsIt",
     {"a|||", "|||"}, {1, 0}, {{1, 3}},
     {"a|||", "|||"}, {1, 3}, {}},
    {"OnReadOnlyColumnSelectsRowOnly",
     {"a|5||", "b|6||"}, {0, 0}, {{1, 1}},
     {"a|5||", "b|6||"}, {1, 1}, {}, false},
};
// clang-format on

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.id;
}

class ClickTest : public EditListTest, public ::testing::WithParamInterface<ClickCase> {};

// In a list with one filled row the first click below it inserts row 1. The second click finds
// that row still empty and stays in it, so the log holds one insertion.
TEST_P(ClickTest, OpensTheClickedCell) {
    const ClickCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Show(c.rows));
    Open(c.start.row, c.start.column);
    // Click works out its point from the rows present at that moment, so a second click below the
    // rows lands under the row just added.
    for (const Cell& click : c.clicks) {
        Click(click.row, click.column);
    }
    EXPECT_EQ(Shown(), c.expectedRows);
    EXPECT_EQ(list_->log, c.expectedLog);
    EXPECT_EQ(list_->CursorRow(), c.expected.row);
    EXPECT_EQ(list_->CursorColumn(), c.expected.column);
    EXPECT_EQ(SelectedRow(), c.expected.row);
    if (c.editorOpen) {
        EXPECT_TRUE(EditorOpenAt(c.expected.row, c.expected.column));
    } else {
        EXPECT_EQ(OpenEditor(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), list_);
    }
}

INSTANTIATE_TEST_SUITE_P(EditList, ClickTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(EditListTest, SelectCellOnReadOnlyColumnSelectsTheRowAndOutsideChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Show({"a|5||", "b|6||"}));
    Open(0, kNameColumn);
    // False tells that no editor was opened, not that nothing happened: the row is selected all
    // the same.
    EXPECT_FALSE(list_->SelectCell(1, kNumberColumn, true));
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), list_);

    // Each cell lies just outside rows 0 to 1 or columns 0 to 3. The cursor must stay where the
    // call above left it.
    for (const Cell outside : {Cell{2, 0}, Cell{0, -1}, Cell{0, 4}, Cell{-1, 0}}) {
        EXPECT_FALSE(list_->SelectCell(outside.row, outside.column, true));
    }
    EXPECT_EQ(list_->CursorRow(), 1);
    EXPECT_EQ(list_->CursorColumn(), kNumberColumn);
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_TRUE(list_->log.empty());
}

TEST_F(EditListTest, CommitAndDropEmptyRowStoresTheCellAndDropsOnlyAnEmptyRow) {
    ASSERT_NO_FATAL_FAILURE(Show({"a|||", "|||"}));
    Open(0, kValueColumn);
    Press(Type("5"));
    // The cursor is in the filled row 0, so the empty row 1 stays: only the cursor's own row can
    // be dropped. With false the cell is left closed; with true, as below, an editor is open again
    // afterwards.
    list_->CommitAndDropEmptyRow(false);
    EXPECT_EQ(Shown(), (Rows{"a|||5", "|||"}));
    EXPECT_EQ(list_->log, Log{"commit 0,3 '5' -1"});
    EXPECT_EQ(OpenEditor(), nullptr);

    Open(1, kValueColumn);
    list_->CommitAndDropEmptyRow(true);
    EXPECT_EQ(Shown(), Rows{"a|||5"});
    EXPECT_EQ(list_->log, Log{"deleted 1"});
    EXPECT_TRUE(EditorOpenAt(0, kValueColumn));
}

TEST_F(EditListTest, RowsKeepTheirIdsAndAppendedRowsHaveNone) {
    ASSERT_NO_FATAL_FAILURE(Show({"a|||", "|||", "c|||"}));
    Open(1, kNameColumn);
    Press(Key(Qt::Key_Up));
    EXPECT_EQ(Shown(), (Rows{"a|||", "c|||"}));
    // Ctrl+End opens the last cell of the last row, from where Tab appends a row. Of the ids 1, 2
    // and 3 the deleted row took 2 with it, and the new row has 0.
    Press({Key(Qt::Key_End, kCtrl), Key(Qt::Key_Tab)});
    ASSERT_EQ(list_->rowCount(), 3);
    EXPECT_EQ(list_->RowId(0), 1);
    EXPECT_EQ(list_->RowId(1), 3);
    EXPECT_EQ(list_->RowId(2), 0);
}

TEST_F(EditListTest, ColumnGrowsForALongerCommittedText) {
    ASSERT_NO_FATAL_FAILURE(Show({"a|||"}));
    const int before = list_->columnWidth(kNameColumn);
    Open(0, kNameColumn);
    // Ten letters are exactly kNameLimit, so none is cut off, and W is a wide one.
    Press({Type("WWWWWWWWWW"), Key(Qt::Key_Tab)});
    const int textWidth = list_->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWW"));
    // Makes sure the column was too narrow at first; otherwise the next check would pass without
    // any growth.
    ASSERT_LT(before, textWidth);
    EXPECT_GT(list_->columnWidth(kNameColumn), textWidth);
}

// QLineEdit cuts a text set beyond its maximum length, so just passing through the first cell
// could store 10 of its 15 characters. Typing is limited: of twelve digits ten arrive.
TEST_F(EditListTest, LimitRestrictsTypingButNeverShortensAStoredText) {
    ASSERT_NO_FATAL_FAILURE(Show({"abcdefghijklmno|||", "|||"}));
    Open(0, kNameColumn);
    Press(Key(Qt::Key_Tab));
    Open(1, kNameColumn);
    Press({Type("123456789012"), Key(Qt::Key_Tab)});
    EXPECT_EQ(Shown(), (Rows{"abcdefghijklmno|||", "1234567890|||"}));
}

TEST_F(EditListTest, EditorFollowsItsCellWhenTheUserScrolls) {
    Rows rows(30, "a|||");
    ASSERT_NO_FATAL_FAILURE(Show(rows));
    QScrollBar* bar = list_->verticalScrollBar();
    // The list needs enough to scroll for row 2 to leave the view.
    ASSERT_GT(bar->maximum(), 3);
    Open(2, kValueColumn);
    Press(Type("7"));

    // Unlike setValue, triggerAction also emits actionTriggered, as scrolling by hand does. One
    // step leaves row 2 visible, so its editor stores the 7 and opens again over the moved cell.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(list_->log, Log{"commit 2,3 '7' -1"});
    EXPECT_TRUE(EditorOpenAt(2, kValueColumn));

    // The cell opened again as stored: a further scroll stores nothing.
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(list_->log, Log{"commit 2,3 '7' -1"});
    EXPECT_EQ(OpenEditor(), nullptr) << "the cell has left the view";
    EXPECT_EQ(QApplication::focusWidget(), list_);
    EXPECT_EQ(list_->CursorRow(), 2);

    // The cursor stayed on row 2 while it was out of view, so scrolling back brings its editor
    // again with the stored text and without a second commit.
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_TRUE(EditorOpenAt(2, kValueColumn));
    EXPECT_EQ(static_cast<QLineEdit*>(OpenEditor())->text(), QStringLiteral("7"));
    EXPECT_EQ(list_->log.size(), 1u);
}

TEST_F(EditListTest, EditorTakesTheNewWidthWhenTheHeaderIsReleased) {
    ASSERT_NO_FATAL_FAILURE(Show({"a|||"}));
    Open(0, kKindColumn);
    QHeaderView* header = list_->horizontalHeader();
    // Sets the width without any mouse event; the click on the header below supplies the release
    // after which the editor has to fit its cell again.
    header->resizeSection(kKindColumn, header->sectionSize(kKindColumn) + 60);
    const QPoint onHeader(header->sectionViewportPosition(kNameColumn) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, onHeader);

    EXPECT_TRUE(list_->log.empty());
    EXPECT_TRUE(EditorOpenAt(0, kKindColumn));
    EXPECT_EQ(OpenEditor()->width(), CellRect(0, kKindColumn).width());
}

// Tab comes from the field before the list and Shift+Tab from the one after it, and both have to
// end in the editor and not on the list. Once the editor is hidden, the list takes the focus
// itself.
TEST_F(EditListTest, FocusEnteringTheListGoesToTheOpenEditor) {
    ASSERT_NO_FATAL_FAILURE(Show({"a|||"}));
    Open(0, kValueColumn);
    before_->setFocus();
    Press(Key(Qt::Key_Tab));
    EXPECT_TRUE(EditorOpenAt(0, kValueColumn));

    after_->setFocus();
    Press(Key(Qt::Key_Tab, kShift));
    EXPECT_TRUE(EditorOpenAt(0, kValueColumn));

    list_->HideEditor();
    before_->setFocus();
    Press(Key(Qt::Key_Tab));
    EXPECT_EQ(QApplication::focusWidget(), list_);
    EXPECT_TRUE(list_->log.empty());
}

// Named after their column and their row, the row by its first cell; the first cell's own editor
// by the row's number.
TEST_F(EditListTest, EditorsAreNamedAfterTheirColumnAndRow) {
    ASSERT_NO_FATAL_FAILURE(Show({"a|||"}));
    Open(0, kKindColumn);
    EXPECT_EQ(OpenEditor()->accessibleName(), QStringLiteral("Art, a"));
    // Renamed after the columns were built, so the editor's name has to be taken from the header
    // when the cell opens.
    list_->horizontalHeaderItem(kValueColumn)->setText(QStringLiteral("Menge"));
    Press(Key(Qt::Key_Tab));
    EXPECT_EQ(OpenEditor()->accessibleName(), QStringLiteral("Menge, a"));
    Open(0, 0);
    EXPECT_TRUE(OpenEditor()->accessibleName().endsWith(QStringLiteral(", Zeile 1")));
}

// Subclasses reload or rebuild themselves while the base is in the middle of a move.
TEST_F(EditListTest, ListRebuiltDuringACommitKeepsWorking) {
    ASSERT_NO_FATAL_FAILURE(Show({"a|||", "b|||"}));
    // The Tab below commits "x", and this callback throws away the rows while the base is still
    // moving. The typed text is lost, and the move ends in the first cell of a fresh empty row.
    list_->onCommit = [this] { list_->BuildColumns(); };
    Open(0, kNameColumn);
    Press({Type("x"), Key(Qt::Key_Tab)});
    EXPECT_EQ(Shown(), Rows{"|||"});
    EXPECT_TRUE(EditorOpenAt(0, kNameColumn));

    list_->onCommit = [this] { list_->DeleteAllRows(); };
    Press({Type("y"), Key(Qt::Key_Return)});
    Click(-1);
    // No result is checked for these keys: the list only has to survive them while each commit
    // empties it.
    Press({Key(Qt::Key_Up), Key(Qt::Key_Home, kCtrl), Key(Qt::Key_Delete, kCtrl),
           Key(Qt::Key_Escape), Key(Qt::Key_Tab, kShift)});
    // Lets events still queued arrive while the callback is in place.
    QApplication::processEvents();

    // Has to be removed before the last check, or the commit of "z" would empty the list again.
    list_->onCommit = nullptr;
    list_->log.clear();
    Click(-1);
    Press({Type("z"), Key(Qt::Key_Tab)});
    // Looks at the last row because the number of rows left by the keys above is not fixed here.
    EXPECT_EQ(list_->CellText(list_->rowCount() - 1, kNameColumn), QStringLiteral("z"));
    EXPECT_FALSE(list_->log.empty());
}

} // namespace
} // namespace tavir
