/*
 * Drives the station list by keystrokes, button clicks and direct calls, then checks that the XML
 * in data_ and the rows on screen tell the same story. Typed text reaches the document when the
 * cell is left, so a test types, presses Tab or Return and only then reads the result. Answers to
 * questions are queued in dialogs_ before the key that raises them, and the texts asked are
 * compared afterwards. Every test but the first starts from kTwoStations. Row indexes count from
 * 0, while the number shown in column 0 counts from 1.
 */
#include "ListsFixture.h"

#include "document/XmlNodes.h"

#include <QPushButton>

#include <set>

namespace tavir {
namespace {

using StationListTest = ListsTest;

// Slashes belong to the display only. Thirteen digits are shown in groups of 4, 4 and 5 wherever
// the user put the slashes: 4110/79340/0003 is stored as 4110793400003 and shown as
// 4110/7934/00003. Text of another shape, such as 12345 or the one with hyphens and an apostrophe,
// is stored and shown as typed.
TEST_F(StationListTest, TypedCodesAreStoredWithoutSlashesAndShownWithThem) {
    const struct {
        const char* typed;
        const char* stored;
        const char* shown;
    } cases[] = {
        {"4110/7934/00001", "4110793400001", "4110/7934/00001"},
        {"4110793400002", "4110793400002", "4110/7934/00002"},
        {"12345", "12345", "12345"},
        {"4110/79340/0003", "4110793400003", "4110/7934/00003"},
        {"4110-7934-x'1", "4110-7934-x'1", "4110-7934-x'1"},
    };
    // The loop types at once, so taking the focus must already put the cursor in the code cell of
    // the first row.
    stations().setFocus(Qt::TabFocusReason);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(QString::fromUtf8(c.typed));
        Key(Qt::Key_Return); // next row, a new one at the end
    }
    // Has to stop the test on a mismatch, because the loop below looks up one station for each
    // case.
    ASSERT_EQ(SelectNodes(data_.node(), "//messstelle").size(), std::size(cases));
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row) {
        const auto& c = cases[row];
        EXPECT_EQ(GetAttrText(Station(row), "kennzahl"), c.stored);
        EXPECT_EQ(Row(stations(), row).mid(0, 2),
                  (QStringList{QString::number(row + 1), QString::fromUtf8(c.shown)}));
    }
    // The row opened by the last Enter holds nothing and goes when the cursor leaves it.
    EXPECT_EQ(stations().rowCount(), static_cast<int>(std::size(cases)) + 1);
    Key(Qt::Key_Up);
    EXPECT_EQ(stations().rowCount(), static_cast<int>(std::size(cases)));
    EXPECT_TRUE(dialogs_.QuestionTexts().isEmpty()) << "a first code never asks";
}

// The first group of the code decides the kind here: 4110 to 1230 asks, while 4110/7934/00001 to
// 4110/7934/00009 does not.
TEST_F(StationListTest, ChangingTheObjectKindAsksAndOnYesDropsWhatNoLongerApplies) {
    OpenReport(kTwoStations);
    EXPECT_EQ(KindTabs(), (QStringList{QStringLiteral("Messpunkte"), QStringLiteral("Monatswerte"),
                                       QStringLiteral("Tageswerte")}));
    EXPECT_EQ(points().rowCount(), 2);

    // No keeps everything and shows the old code again.
    Open(stations(), 0, 1);
    Type(QStringLiteral("1230/7934/00001"));
    // Queued before the Tab, since leaving the cell is what raises the question.
    dialogs_.AnswerYesNo(false);
    Key(Qt::Key_Tab);
    EXPECT_EQ(dialogs_.QuestionTexts(), QStringList{Message(221)});
    EXPECT_EQ(stations().CellText(0, 1), QStringLiteral("4110/7934/00001"));
    EXPECT_EQ(GetAttrText(Station(0), "kennzahl"), "4110793400001");
    EXPECT_NE(FirstChildElement(Station(0), "messpunkte"), nullptr);

    // The same kind with another number asks nothing.
    Open(stations(), 0, 1);
    Type(QStringLiteral("4110/7934/00009"));
    Key(Qt::Key_Tab);
    // The records are not cleared in between, so the one question counted here is still that of
    // the first edit.
    EXPECT_EQ(dialogs_.QuestionTexts().size(), 1);

    Open(stations(), 0, 1);
    Type(QStringLiteral("1230/7934/00001"));
    dialogs_.AnswerYesNo(true);
    Key(Qt::Key_Tab);
    EXPECT_EQ(GetAttrText(Station(0), "kennzahl"), "1230793400001");
    EXPECT_EQ(FirstChildElement(Station(0), "messpunkte"), nullptr);
    // The month itself survives the change. Only values the new kind has no place for go, here
    // mg_WiR and mph, while mg_Entn and mg_WT keep theirs.
    const xmlNode* month = SelectSingleNode(Station(0), "monatswerte/mw");
    EXPECT_EQ(GetAttrText(month, "mg_Entn"), "1234,5");
    EXPECT_EQ(GetAttrText(month, "mg_WT"), "9");
    EXPECT_TRUE(GetAttrText(month, "mg_WiR").empty());
    EXPECT_TRUE(GetAttrText(month, "mph").empty());
    // The tab follows the new kind at once.
    EXPECT_EQ(KindTabs(),
              (QStringList{QStringLiteral("Monatswerte"), QStringLiteral("Tageswerte")}));
}

TEST_F(StationListTest, ClearingTheLastValueRemovesAStationThatHoldsNothingElse) {
    OpenReport(kTwoStations);
    // Empties the code and then the name of a row. The first Tab commits the code and moves on to
    // the name cell, so the second Delete needs no Open. The station must outlive the first step
    // and may go only with the second.
    const auto clearRow = [this](int row) {
        Open(stations(), row, 1);
        Key(Qt::Key_Delete);        // the editor's text is selected: this empties it
        dialogs_.AnswerYesNo(true); // a code without a kind is a change of the kind
        Key(Qt::Key_Tab);
        EXPECT_NE(Station(row), nullptr) << "the name still holds text";
        Key(Qt::Key_Delete);
        Key(Qt::Key_Tab);
    };
    clearRow(1);
    EXPECT_EQ(SelectNodes(data_.node(), "//messstelle").size(), 1u);
    // RowId gives 0 once the station's element is gone; below it stays non-zero for row 0, whose
    // element is kept by the hidden attribute.
    EXPECT_EQ(stations().RowId(1), 0);

    // The first station still holds an attribute the list does not show.
    clearRow(0);
    ASSERT_EQ(SelectNodes(data_.node(), "//messstelle").size(), 1u);
    EXPECT_EQ(GetAttrText(Station(0), "unbekannt"), "bleibt");
    EXPECT_NE(stations().RowId(0), 0);
    Open(stations(), 0, 1);
    // Ctrl+Delete removes the station outright, together with the attribute that kept it alive
    // when its cells were emptied.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(SelectNodes(data_.node(), "//messstelle").empty());
}

TEST_F(StationListTest, DeleteMoveAndCopyKeepListAndDocumentInStep) {
    OpenReport(kTwoStations);
    // A third station, typed in.
    Open(stations(), 1, 4);
    // Tab out of the last column of the last row opens a new row with the cursor in its code cell,
    // ready for typing.
    Key(Qt::Key_Tab);
    Type(QStringLiteral("4120/7934/00003"));
    Key(Qt::Key_Tab);
    ASSERT_EQ(SelectNodes(data_.node(), "//messstelle").size(), 3u);

    // Codes in document order, read from the XML and not from the list, so a move carried out on
    // one side only is noticed.
    auto codes = [this] {
        std::vector<std::string> list;
        for (const xmlNode* station : SelectNodes(data_.node(), "//messstelle")) {
            list.push_back(GetAttrText(station, "kennzahl"));
        }
        return list;
    };
    // The same order as the screen shows it, with the row number in front, because rows must be
    // numbered afresh after a move or a deletion.
    auto shownCodes = [this] {
        QStringList list;
        for (int row = 0; row < stations().rowCount(); ++row) {
            list << stations().CellText(row, 0) + u' ' + stations().CellText(row, 1);
        }
        return list;
    };

    stations().SelectCell(0, 0, true);
    stations().MoveStationUp(); // the first cannot move up
    stations().MoveStationDown();
    EXPECT_EQ(codes(),
              (std::vector<std::string>{"1230793400002", "4110793400001", "4120793400003"}));
    EXPECT_EQ(shownCodes(),
              (QStringList{QStringLiteral("1 1230/7934/00002"), QStringLiteral("2 4110/7934/00001"),
                           QStringLiteral("3 4120/7934/00003")}));
    // The selection travels with the moved station, so the next MoveStationUp takes that same
    // station back to row 0.
    EXPECT_EQ(stations().SelectedRow(), 1);
    stations().MoveStationUp();
    EXPECT_EQ(codes().front(), "4110793400001");
    EXPECT_EQ(stations().SelectedRow(), 0);

    // The order is 4110, 1230, 4120 again, so row 1 is the 1230 station.
    stations().SelectCell(1, 0, true);
    lists().stations()->DeleteCurrentRow();
    EXPECT_EQ(codes(), (std::vector<std::string>{"4110793400001", "4120793400003"}));
    EXPECT_EQ(shownCodes(), (QStringList{QStringLiteral("1 4110/7934/00001"),
                                         QStringLiteral("2 4120/7934/00003")}));
}

TEST_F(StationListTest, MoveOnARowThatWasEmptiedMovesNothing) {
    OpenReport(kTwoStations);
    Open(stations(), 1, 4);
    Key(Qt::Key_Tab);
    Type(QStringLiteral("4120/7934/00003"));
    Key(Qt::Key_Tab);
    // The middle station loses all its values; its row stays until the cursor leaves it.
    Open(stations(), 1, 1);
    Key(Qt::Key_Delete);
    dialogs_.AnswerYesNo(true);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Delete);
    ASSERT_EQ(stations().rowCount(), 3);

    // No Tab follows the last Delete, so the command meets a cell that is still being edited.
    // Three rows must become two, and the 4120 station, which then takes over row 1, must not be
    // moved in place of the emptied one: the order stays 4110, 4120.
    stations().MoveStationUp();
    EXPECT_EQ(stations().rowCount(), 2);
    ASSERT_EQ(SelectNodes(data_.node(), "//messstelle").size(), 2u);
    EXPECT_EQ(GetAttrText(Station(0), "kennzahl"), "4110793400001");
    EXPECT_EQ(GetAttrText(Station(1), "kennzahl"), "4120793400003");
}

TEST_F(StationListTest, CopyGivesEveryElementAFreshIdAndSelectsTheCopy) {
    OpenReport(kTwoStations);
    stations().SelectCell(0, 0, true);
    for (QPushButton* button : window_->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Kopieren")) {
            button->click();
        }
    }
    ASSERT_EQ(stations().rowCount(), 3);
    EXPECT_EQ(stations().SelectedRow(), 2);
    EXPECT_EQ(stations().CellText(2, 1), QStringLiteral("4110/7934/00001"));
    EXPECT_EQ(points().rowCount(), 2) << "the copy's points are shown";
    std::set<std::string> ids;
    for (const xmlNode* element : SelectNodes(data_.node(), "//*[@ID]")) {
        // insert() reports false for a value already in the set, so an ID shared by original and
        // copy fails here.
        EXPECT_TRUE(ids.insert(GetAttrText(element, "ID")).second);
    }
    // Without this the uniqueness check would also pass if the copied points had lost their IDs.
    EXPECT_EQ(SelectNodes(Station(2), ".//mp[@ID]").size(), 2u);
}

TEST_F(StationListTest, SavingWhileACellIsOpenStoresTheCellFirst) {
    OpenReport(kTwoStations);
    Open(stations(), 1, 2);
    Type(QStringLiteral("Quelle am Hang"));
    // F4 comes without a Tab before it, so saving itself has to commit the open cell.
    Press(Qt::Key_F4);
    // The file is read back into a document of its own, so the checks see what was written and not
    // what the window holds.
    XmlDocument saved;
    std::string message;
    ASSERT_TRUE(LoadXmlFile(saved, ToPath(window_->CurrentFilePath()), message)) << message;
    const auto names = SelectNodes(saved.node(), "//messstelle/@name");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(GetAttrText(SelectNodes(saved.node(), "//messstelle")[1], "name"), "Quelle am Hang");
    EXPECT_EQ(GetAttrText(SelectNodes(saved.node(), "//messstelle")[0], "unbekannt"), "bleibt");
}

// Every change in a list counts as unsaved; passing through cells without typing does not.
TEST_F(StationListTest, OnlyRealChangesAskToBeSaved) {
    OpenReport(kTwoStations);
    Open(stations(), 0, 1);
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    Press(Qt::Key_F2);
    EXPECT_TRUE(dialogs_.QuestionTexts().isEmpty()) << "nothing changed: Neu asks nothing";
    // Neu has gone through and left the report, so the second half opens it again.
    OpenReport(kTwoStations);
    dialogs_.AnswerYesNoCancel(Answer::Cancel);

    Open(stations(), 1, 3);
    Type(QStringLiteral("Wasserwerk Sued"));
    Press(Qt::Key_F2);
    EXPECT_EQ(dialogs_.QuestionTexts(), QStringList{Message(5000)});
    EXPECT_EQ(stations().rowCount(), 2) << "Cancel keeps the report";
}

} // namespace
} // namespace tavir
