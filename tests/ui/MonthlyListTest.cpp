/*
 * Tests the list of monthly values against the document tree: its columns, the storing of typed
 * values, and the levels, which it can show in two units. A test loads a report, shows a station
 * by its code, acts by key, header click or import, and then compares the cells with the
 * attributes in the tree. A level is stored as a depth below the measuring point and shown in NN+m
 * as height minus depth, so a conversion needs the height of the same month. Answers to questions
 * are set before the action that asks them.
 */
#include "ValueListFixture.h"

#include "ui/MwListe.h"

namespace tavir {
namespace {

using namespace Qt::StringLiterals;

class MonthlyListTest : public ValueListTest<C_MwListe> {
protected:
    QString ListName() const override { return u"Monatswerte"_s; }
    // The list loads by ID, so the code is looked up in the report just loaded. A failed load ends
    // only this helper, and the test goes on.
    void Show(const char* kennzahl) { ASSERT_TRUE(list_->LoadStation(StationId(kennzahl))); }
};

// A gauge (1131) with three measuring points and levels in January, February and April.
const std::string kPegel = R"(<messstelle kennzahl="1131793400001"><messpunkte>
      <mp hoehe="412,30" gem_am="15.01.2003"/><mp hoehe="413,5" gem_am="30.04.2004"/>
      <mp hoehe="414" gem_am="01.05.2004"/></messpunkte>
    <monatswerte><mw m="1" mph="412,30" mg_Wst="12,5"/><mw m="2" mph="412,30" mg_Wst="7,125"/>
      <mw m="4" mph="400" mg_Wst="tief"/></monatswerte></messstelle>)";
constexpr const char* kPegelCode = "1131793400001";
const QString kWstText = u"Wasserstand (m u. MP)"_s;
const QString kWstText1 = u"Wasserstand (NN+m)"_s;
// Column numbers of a gauge, whose column 0 is the month. Other kinds order their columns
// differently: a well has its height in column 2.
constexpr int kMph = 1;
constexpr int kWst = 2;

TEST_F(MonthlyListTest, ColumnsFollowTheObjectKind) {
    LoadReport(R"(<messstelle kennzahl="1131793400001"/><messstelle kennzahl="1230793400002"/>
        <messstelle kennzahl="4110793400003"/><messstelle kennzahl="4120793400004"/>
        <messstelle kennzahl="4130793400005"/><messstelle kennzahl="9999793400006"/>
        <messstelle kennzahl="abc"/>)");
    struct Case {
        const char* kennzahl;
        QStringList headers;
        // Column 0 has no entry, so the limit of a column stands at its number less one.
        QList<int> limits; // per quantity column
    };
    const Case cases[] = {
        {"1131793400001", {u"Monat"_s, u"Messpunkthöhe (NN+m)"_s, kWstText}, {7, 8}},
        {"1230793400002",
         {u"Monat"_s, u"Entnahme (m³)"_s, u"Schüttung (l/s)"_s, u"Wassertemperatur (°C)"_s},
         {12, 7, 6}},
        {"4110793400003",
         {u"Monat"_s, u"Entnahme (m³)"_s, u"Messpunkthöhe (NN+m)"_s,
          u"Wasserstand in Ruhe (m u. MP)"_s, u"Wasserstand abgesenkt (m u. MP)"_s,
          u"Förderstrom (l/s)"_s},
         {12, 7, 8, 8, 7}},
        {"4120793400004",
         {u"Monat"_s, u"Ableitung (m³)"_s, u"Schüttung (l/s)"_s, u"Wassertemperatur (°C)"_s},
         {12, 7, 6}},
        {"4130793400005", {u"Monat"_s, u"Entnahme (m³)"_s}, {12}},
        {"9999793400006", {u"Monat"_s}, {}},
        {"abc", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kennzahl);
        Show(c.kennzahl);
        EXPECT_EQ(Headers(), c.headers);
        for (int column = 1; column < list_->columnCount(); ++column) {
            // The height is chosen from a list of surveyed points or typed, so its editor is a
            // combo box, and the limit applies to the line edit inside it. The other quantities
            // have a plain line edit.
            const bool height = list_->ColumnKey(column) == "mph";
            QLineEdit* edit =
                height ? list_->GetComboEditor(column)->lineEdit() : list_->GetEditEditor(column);
            ASSERT_NE(edit, nullptr) << column;
            EXPECT_EQ(edit->maxLength(), c.limits[column - 1]) << column;
            EXPECT_EQ(list_->HeightColumn() == column, height);
        }
        // A code of unknown kind such as 9999 still gives the month column and twelve rows, while
        // "abc" gives neither columns nor rows.
        const bool months = !c.headers.isEmpty();
        EXPECT_EQ(list_->rowCount(), months ? 12 : 0);
        if (months) {
            EXPECT_EQ(list_->CellText(0, 0), u"Januar"_s);
            EXPECT_EQ(list_->CellText(11, 0), u"Dezember"_s);
            EXPECT_FALSE(list_->SelectCell(2, 0)) << "month names cannot be edited";
        }
    }
}

TEST_F(MonthlyListTest, ValuesAreStoredPerMonthAndTheLastOneTakesTheElement) {
    LoadReport(R"(<messstelle kennzahl="4130793400005"/>)");
    Show("4130793400005");
    Open(*list_, 2, 1);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), u"Entnahme (m³), März"_s);
    Type(u"1234,5"_s);
    Key(Qt::Key_Tab);
    // The station had no container. The first value creates it together with the element of its
    // month.
    EXPECT_EQ(Count("//monatswerte"), 1u);
    EXPECT_EQ(Stored("//monatswerte/mw", "m"), "3");
    EXPECT_EQ(Stored("//monatswerte/mw", "mg_Entn"), "1234,5");
    // A row finds its element by this ID; a month without an element has the ID 0, as the end of
    // this test shows.
    EXPECT_EQ(list_->RowId(2), LeadingInteger(Stored("//monatswerte/mw", "ID")));

    // Numbers are rounded to two decimals and written with a comma, so 1234,567 becomes 1234,57
    // and 99.5 becomes 99,5. Text that is no number is stored as typed, and spaces around a value
    // go.
    const std::pair<const char*, const char*> cases[] = {
        {"1234,567", "1234,57"}, {"99.5", "99,5"}, {"abc", "abc"}, {" 7 ", "7"}};
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed);
        // Opening a cell selects its content, so the typed text replaces the value of the round
        // before instead of adding to it.
        Open(*list_, 2, 1);
        Type(QString::fromUtf8(typed));
        Key(Qt::Key_Tab);
        EXPECT_EQ(Stored("//monatswerte/mw", "mg_Entn"), stored);
        EXPECT_EQ(list_->CellText(2, 1).toStdString(), stored);
    }

    Open(*list_, 2, 1);
    Key(Qt::Key_Delete);
    Key(Qt::Key_Tab);
    // The element goes with its last value, but its container stays, and so does the row, as the
    // twelve months are fixed.
    EXPECT_EQ(Count("//mw"), 0u);
    EXPECT_EQ(Count("//monatswerte"), 1u);
    EXPECT_EQ(list_->rowCount(), 12);
    EXPECT_EQ(list_->CellText(2, 0), u"März"_s);
    EXPECT_EQ(list_->RowId(2), 0);
}

TEST_F(MonthlyListTest, OnlyElementsOfAMonthWithAnIdAreShown) {
    LoadReport(R"(<messstelle kennzahl="4130793400005"><monatswerte>
        <mw m="13" mg_Entn="1"/><mw m="0" mg_Entn="2"/><mw m="abc" mg_Entn="3"/>
        <mw m="6" mg_Entn="4"/><mw m="5" mg_Entn="5"/><mw m="5" mg_Entn="6"/>
        </monatswerte></messstelle>)");
    // Loading gives the elements their IDs, so the one of June can only be taken away afterwards.
    RemoveAttr(SelectSingleNode(data_.node(), "//mw[@m='6']"), "ID");
    Show("4130793400005");
    QStringList expected(12, QString());
    // Of the two elements for May the later one, with 6, is shown. Months 13, 0 and abc have no
    // row, and June's 4 is left out for want of an ID.
    expected[4] = u"6"_s;
    EXPECT_EQ(Column(1), expected);
    EXPECT_EQ(list_->RowId(4), LeadingInteger(Stored("//mw[@mg_Entn='6']", "ID")));
}

TEST_F(MonthlyListTest, CtrlDeleteClearsTheMonthAndKeepsItsRow) {
    LoadReport(R"(<messstelle kennzahl="4130793400005"><monatswerte>
        <mw m="3" mg_Entn="30"/><mw m="4" mg_Entn="40"/></monatswerte></messstelle>)");
    Show("4130793400005");
    Open(*list_, 2, 1);
    // The text is typed but not yet committed when the row is cleared. It must not come back as a
    // new element for March.
    Type(u"999"_s);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Count("//mw"), 1u);
    // The element left is April's, so the key took the month of the cursor and not merely the
    // first or last one.
    EXPECT_EQ(Stored("//mw", "m"), "4");
    EXPECT_EQ(Row(*list_, 2), (QStringList{u"März"_s, QString()}));
    EXPECT_EQ(list_->RowId(2), 0);
    EXPECT_EQ(list_->rowCount(), 12);

    Key(Qt::Key_Delete, Qt::ControlModifier); // a month without values: nothing happens
    EXPECT_EQ(Count("//mw"), 1u);
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
}

// The list never grows past December: moving on from its last cell stays there.
TEST_F(MonthlyListTest, NoRowIsAppendedAfterDecember) {
    LoadReport(R"(<messstelle kennzahl="4130793400005"/>)");
    Show("4130793400005");
    // Tab and Return each move on from a cell in their own way, and both have to stop at the last
    // one.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        Open(*list_, 11, 1);
        Type(u"5"_s);
        Key(key);
        EXPECT_EQ(list_->rowCount(), 12);
        EXPECT_EQ(list_->CursorRow(), 11);
        // The cursor cannot leave the cell, yet the value is stored: the commit does not depend on
        // a move to another cell.
        EXPECT_EQ(GetAttrText(SelectSingleNode(data_.node(), "//mw"), "m"), "12");
    }
}

TEST_F(MonthlyListTest, HeightListOffersThePointsSurveyedByTheEndOfTheMonth) {
    LoadReport(kPegel);
    Show(kPegelCode);
    // Row 2 is March 2004. Only the point surveyed on 15.01.2003 existed by then; the next is of
    // 30.04.2004.
    EXPECT_EQ(OfferedHeights(2), QStringList{u"412,30"_s});
    // 31.4. stands for the end of April, although April has 30 days.
    EXPECT_EQ(OfferedHeights(3), (QStringList{u"412,30"_s, u"413,5"_s}));
    // By December the point of 01.05.2004 is offered too. April, one row above in this check, must
    // not have it, as it is one day late.
    EXPECT_EQ(OfferedHeights(11), (QStringList{u"412,30"_s, u"413,5"_s, u"414"_s}));
    // 400 is not among the heights offered for April. Opening the list must not replace it with
    // one that is.
    EXPECT_EQ(Stored("//mw[@m='4']", "mph"), "400") << "looking changes nothing";
}

TEST_F(MonthlyListTest, LevelsSwitchToNNPlusMetresAndBack) {
    LoadReport(kPegel);
    Show(kPegelCode);
    dialogs_.AnswerYesNo(true);
    ClickHeader(kWst);
    EXPECT_EQ(dialogs_.QuestionTexts(),
              QStringList{u"Möchten Sie die Messwerte für Wasserstand (m u. MP) in Wasserstand "
                          u"(NN+m) umrechnen lassen und anzeigen?"_s});
    EXPECT_EQ(Headers()[kWst], kWstText1);
    EXPECT_EQ(list_->ColumnDisplayState(kWst), C_MesswertListe::OtherUnit);
    // 412,30 less the stored depth of 12,5 gives 399,80.
    EXPECT_EQ(list_->CellText(0, kWst), u"399,80"_s);
    EXPECT_EQ(list_->CellText(3, kWst), u"tief"_s) << "no number, no level";
    EXPECT_EQ(Stored("//mw[@m='1']", "mg_Wst"), "12,5") << "a switch changes no value";

    Open(*list_, 0, kWst);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), kWstText1 + u", Januar"_s);
    // The typed level is converted back for storing: 412,30 less 400 is a depth of 12,30. The cell
    // goes on showing 400 as it was typed.
    Type(u"400"_s);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Stored("//mw[@m='1']", "mg_Wst"), "12,30");
    EXPECT_EQ(list_->CellText(0, kWst), u"400"_s);

    dialogs_.AnswerYesNo(true);
    ClickHeader(kWst);
    EXPECT_EQ(Headers()[kWst], kWstText);
    // Back in the stored unit the cells show the attributes themselves, so February has its three
    // decimals again and nothing has been lost by converting twice.
    EXPECT_EQ(Column(kWst).mid(0, 4), (QStringList{u"12,30"_s, u"7,125"_s, QString(), u"tief"_s}));
}

TEST_F(MonthlyListTest, HeightChangesKeepTheLevelsShownInNNPlusMetres) {
    LoadReport(kPegel);
    Show(kPegelCode);
    dialogs_.AnswerYesNo(true);
    ClickHeader(kWst);

    Open(*list_, 0, kMph);
    Type(u"413,30"_s);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Stored("//mw[@m='1']", "mph"), "413,30");
    // The level over NN is what stays when the height changes: with the height 1 m greater, the
    // depth grows from 12,5 to 13,50, and 413,30 less 13,50 is still 399,80.
    EXPECT_EQ(Stored("//mw[@m='1']", "mg_Wst"), "13,50");
    EXPECT_EQ(list_->CellText(0, kWst), u"399,80"_s);

    struct Refusal {
        const char* typed;
        int message;
    };
    // While levels show in NN+m a row with a level needs a height to convert by. An empty height
    // and one that is no number are both refused, each with its own message.
    for (const Refusal& refusal : {Refusal{"", 327}, Refusal{"hoch", 5300}}) {
        SCOPED_TRACE(refusal.typed);
        // The records are cleared each time, so that the list compared below holds the message of
        // this round alone.
        dialogs_.ClearRecords();
        Open(*list_, 0, kMph);
        // Delete empties the cell first. In the first round nothing is typed after it, and the
        // empty cell is what gets committed.
        Key(Qt::Key_Delete);
        Type(QString::fromUtf8(refusal.typed));
        Key(Qt::Key_Tab);
        EXPECT_EQ(
            dialogs_.Messages(),
            QStringList{Message(refusal.message, {"Wasserstand (NN+m)", "Wasserstand (m u. MP)"})});
        // A refusal puts the old height back in the cell and leaves both stored values alone.
        EXPECT_EQ(Stored("//mw[@m='1']", "mph"), "413,30");
        EXPECT_EQ(list_->CellText(0, kMph), u"413,30"_s);
        EXPECT_EQ(Stored("//mw[@m='1']", "mg_Wst"), "13,50");
    }
    EXPECT_EQ(Message(327, {"A", "B"}),
              u"Die Messpunkthöhe darf nicht gelöscht werden, da sie für die Umrechnung von A in "
              u"B benötigt werden."_s);

    // In m u. MP the stored level stays where it is.
    dialogs_.AnswerYesNo(true);
    ClickHeader(kWst);
    Open(*list_, 0, kMph);
    Type(u"500"_s);
    Key(Qt::Key_Tab);
    // With depths shown, the stored depth is what the user sees and so what stays. Only in NN+m
    // does a new height change it.
    EXPECT_EQ(Stored("//mw[@m='1']", "mg_Wst"), "13,50");
}

TEST_F(MonthlyListTest, LevelsWithoutHeightAreNeitherSwitchedNorTyped) {
    LoadReport(R"(<messstelle kennzahl="1131793400001"><monatswerte>
        <mw m="1" mph="412,30" mg_Wst="12,5"/><mw m="3" mg_Wst="4"/></monatswerte></messstelle>)");
    Show(kPegelCode);
    // March has a level but no height. The list finds this before it asks, so there is a message
    // and no question.
    ClickHeader(kWst);
    EXPECT_EQ(dialogs_.Messages(),
              QStringList{u"Wasserstand (m u. MP) kann nicht in Wasserstand (NN+m) umgerechnet "
                          u"werden. \nDie Angabe der Messpunkthöhe fehlt."_s});
    EXPECT_TRUE(dialogs_.Questions().empty());
    EXPECT_EQ(Headers()[kWst], kWstText);
    // The cursor is put on the level that cannot be converted, in March, so that the user sees
    // where the height is missing.
    EXPECT_EQ(list_->CursorRow(), 2);
    EXPECT_EQ(list_->CursorColumn(), kWst);

    // Declined: nothing changes.
    Open(*list_, 2, kWst);
    // Without its level March no longer stands in the way of the switch, and the next click gets
    // as far as the question.
    Key(Qt::Key_Delete);
    Key(Qt::Key_Tab);
    dialogs_.AnswerYesNo(false);
    ClickHeader(kWst);
    EXPECT_EQ(Headers()[kWst], kWstText);
    EXPECT_EQ(list_->CellText(0, kWst), u"12,5"_s);

    // A level typed in NN+m into a month without height cannot be stored.
    dialogs_.AnswerYesNo(true);
    ClickHeader(kWst);
    dialogs_.ClearRecords();
    // May has no element yet, and so no height. The switch allowed that, since there was no level
    // to convert.
    Open(*list_, 4, kWst);
    Type(u"400"_s);
    Key(Qt::Key_Tab);
    EXPECT_EQ(dialogs_.Messages(),
              QStringList{u"Wasserstand (NN+m) kann nicht in Wasserstand (m u. MP) umgerechnet "
                          u"werden. \nDie Angabe der Messpunkthöhe fehlt."_s});
    // The typed level is dropped, and no element is created for a value that could not be stored.
    EXPECT_EQ(list_->CellText(4, kWst), QString());
    EXPECT_EQ(Count("//mw[@m='5']"), 0u);
}

TEST_F(MonthlyListTest, OnlyALeftCtrlClickOnALevelHeaderSwitches) {
    LoadReport(kPegel);
    Show(kPegelCode);
    // Each of these clicks lacks one condition: the first two the Ctrl key, the next two a level
    // column. None of them may even ask.
    ClickHeader(kWst, Qt::NoModifier);
    ClickHeader(kWst, Qt::ShiftModifier);
    ClickHeader(kMph);
    ClickHeader(0);
    // The right Ctrl key does not count as the left one. It is released again below, so that the
    // last click is not taken for one with the right key.
    RightControl(QEvent::KeyPress);
    ClickHeader(kWst);
    RightControl(QEvent::KeyRelease);
    EXPECT_TRUE(dialogs_.Questions().empty());
    EXPECT_EQ(Headers()[kWst], kWstText);

    // The same header does switch with the left key, which shows that the clicks above failed on
    // their conditions and not for another reason.
    dialogs_.AnswerYesNo(true);
    ClickHeader(kWst);
    EXPECT_EQ(Headers()[kWst], kWstText1);
}

// Rows refilled while a column shows NN+m show NN+m too, and a cell left as it was keeps its
// stored value exactly, also one with more decimals than the quantity's precision.
TEST_F(MonthlyListTest, RefilledRowsShowTheUnitOfTheirColumn) {
    LoadReport(kPegel + R"(<messstelle kennzahl="1131793400002"><monatswerte>
        <mw m="1" mph="100" mg_Wst="12,5"/><mw m="3" mph="100" mg_Wst="tief"/></monatswerte>
      </messstelle>
      <messstelle kennzahl="1131793400003"><monatswerte><mw m="6" mg_Wst="3"/></monatswerte>
      </messstelle><messstelle kennzahl="4130793400004"/>)");
    Show(kPegelCode);
    dialogs_.AnswerYesNo(true);
    ClickHeader(kWst);

    // This station is of the same kind, so the columns stay, and with them the chosen unit. The
    // new rows are converted on filling: 100 less 12,5 is 87,50.
    Show("1131793400002");
    EXPECT_EQ(Headers()[kWst], kWstText1);
    EXPECT_EQ(Column(kWst).mid(0, 3), (QStringList{u"87,50"_s, QString(), u"tief"_s}));
    // Tab commits each cell with its shown text unchanged. Converting 87,50 back would store 12,50
    // in place of 12,5, so an untouched cell must not be converted at all.
    for (const int row : {0, 2}) {
        Open(*list_, row, kWst);
        Key(Qt::Key_Tab);
    }
    EXPECT_EQ(Stored("//messstelle[@kennzahl='1131793400002']/monatswerte/mw[@m='1']", "mg_Wst"),
              "12,5");
    EXPECT_EQ(Stored("//messstelle[@kennzahl='1131793400002']/monatswerte/mw[@m='3']", "mg_Wst"),
              "tief");
    Show(kPegelCode);
    // February's level is 412,30 less 7,125, or 405,175. Shown with two decimals and converted
    // back, it would no longer give 7,125.
    Open(*list_, 1, kWst);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Stored("//mw[@m='2']", "mg_Wst"), "7,125");
    EXPECT_TRUE(dialogs_.Messages().isEmpty());

    // A level without height cannot show in NN+m: the column goes back to m u. MP.
    Show("1131793400003");
    EXPECT_EQ(dialogs_.Messages(),
              QStringList{u"Wasserstand (m u. MP) kann nicht in Wasserstand (NN+m) umgerechnet "
                          u"werden. \nDie Angabe der Messpunkthöhe fehlt."_s});
    EXPECT_EQ(Headers()[kWst], kWstText);
    EXPECT_EQ(list_->CellText(5, kWst), u"3"_s);

    // Another object kind builds the columns anew, in their stored units.
    dialogs_.AnswerYesNo(true);
    Show(kPegelCode);
    ClickHeader(kWst);
    // A station of kind 4130 has no level column. Going back to the gauge builds its columns
    // again, and the chosen unit is not remembered.
    Show("4130793400004");
    Show(kPegelCode);
    EXPECT_EQ(Headers()[kWst], kWstText);
    EXPECT_EQ(list_->CellText(0, kWst), u"12,5"_s);
}

TEST_F(MonthlyListTest, TheStationShownKeepsItsRowsUnlessForced) {
    LoadReport(R"(<messstelle kennzahl="4130793400005"><monatswerte><mw m="1" mg_Entn="1"/>
        </monatswerte></messstelle>)");
    Show("4130793400005");
    // The tree is changed behind the list's back, so the cell tells whether the rows were filled
    // again: 1 is the old filling, 2 a new one.
    SetAttr(SelectSingleNode(data_.node(), "//mw"), "mg_Entn", "2");
    Show("4130793400005");
    EXPECT_EQ(list_->CellText(0, 1), u"1"_s);
    // The second argument forces the filling even though this station is already shown.
    ASSERT_TRUE(list_->LoadStation(StationId("4130793400005"), true));
    EXPECT_EQ(list_->CellText(0, 1), u"2"_s);

    // After another report was loaded, the same ID is another station.
    LoadReport(R"(<messstelle kennzahl="4130793400005"><monatswerte><mw m="2" mg_Entn="3"/>
        </monatswerte></messstelle>)");
    Show("4130793400005");
    // January is empty now, so no row of the earlier report is left, although the load was not
    // forced.
    EXPECT_EQ(Column(1).mid(0, 2), (QStringList{QString(), u"3"_s}));
}

TEST_F(MonthlyListTest, ImportReplacesTheMonthsAndShowsThem) {
    LoadReport(R"(<messstelle kennzahl="4130793400005"><monatswerte><mw m="1" mg_Entn="1"/>
        </monatswerte></messstelle>)");
    Show("4130793400005");
    dialogs_.AnswerChoice(1); // "Alle Werte ersetzen": January goes too
    // Each line holds a month, a tab and a value, so these are March and April.
    ImportFromClipboard(u"3\t12,5\n4\t13\n"_s);
    EXPECT_EQ(Column(1).mid(0, 4), (QStringList{QString(), QString(), u"12,5"_s, u"13"_s}));
    EXPECT_EQ(Count("//mw"), 2u);
    // The imported months have elements of their own, and the rows have to carry their IDs, or a
    // later edit would not find them.
    EXPECT_EQ(list_->RowId(2), LeadingInteger(Stored("//mw[@m='3']", "ID")));
}

} // namespace
} // namespace tavir
