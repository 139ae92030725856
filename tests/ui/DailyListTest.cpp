/*
 * Checks the list of daily values against the XML report behind it. A test loads a small report,
 * shows one station and month, then works in the cells by keyboard, header click or clipboard and
 * compares the cell texts with the mw elements. The report has to be loaded before a station is
 * shown, and an answer for a dialog has to be set before the step that asks. Document and list
 * live on through a test, so later steps build on what earlier ones stored.
 */
#include "ValueListFixture.h"

#include "ui/TwListe.h"

namespace tavir {
namespace {

using namespace Qt::StringLiterals;

class DailyListTest : public ValueListTest<C_TwListe> {
protected:
    QString ListName() const override { return u"Tageswerte"_s; }
    // Loads without the third argument of LoadStation, so a month already shown keeps its rows.
    // The assertion ends only this helper; the calling test runs on after a failure.
    void Show(const char* kennzahl, int month) {
        ASSERT_TRUE(list_->LoadStation(StationId(kennzahl), month));
    }
    // A new row at the end, its day cell open, as a click below the rows gives it.
    void NewRow() {
        list_->LastCell();
        list_->NextCell();
        // An empty list has no last cell to move on from, so FirstCell has to start the first row.
        if (list_->rowCount() == 0) {
            list_->FirstCell();
        }
    }
};

constexpr const char* kBrunnen = "4130793400005";
constexpr const char* kPegel = "1131793400001";
constexpr int kDay = 0;
// Columns 1 and 2 as kPegel shows them. For kBrunnen column 1 holds mg_Entn, so those tests use a
// plain 1.
constexpr int kMph = 1;
constexpr int kWst = 2;

TEST_F(DailyListTest, TypedDaysTakeTheMonthOfTheList) {
    LoadReport(R"(<messstelle kennzahl="4130793400005"/>)");
    struct Case {
        int month;
        const char* typed;
        const char* stored;
        const char* shown;
    };
    // A typed month is dropped: "5.7." in month 3 stores 5 and shows 5.3. A day the month can't
    // have stays bare, such as 31 in April, while 29 in February gets its month.
    const Case cases[] = {
        {3, "5", "5", "5.3."},    {3, "5.7.", "5", "5.3."}, {3, "0", "0", "0"},
        {3, "abc", "abc", "abc"}, {4, "31", "31", "31"},    {2, "29", "29", "29.2."},
        {2, "30", "30", "30"},
    };
    // The report is loaded once for all cases, so each case has to remove its element again;
    // otherwise the query for the first mw could find an older one.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in month " + std::to_string(c.month));
        Show(kBrunnen, c.month);
        list_->FirstCell();
        ASSERT_EQ(list_->rowCount(), 1);
        EXPECT_EQ(QApplication::focusWidget()->accessibleName(), u"Tag.Monat. *, Zeile 1"_s);
        Type(QString::fromUtf8(c.typed));
        Key(Qt::Key_Tab);
        EXPECT_EQ(list_->CellText(0, kDay).toStdString(), c.shown);
        const xmlNode* day = SelectSingleNode(data_.node(), "//tageswerte/mw");
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(GetAttrText(day, "t"), c.stored);
        EXPECT_EQ(GetAttrText(day, "m"), std::to_string(c.month));
        // A row's id is the leading number of its element's ID. Once the element is gone the id
        // falls back to 0, as checked below.
        EXPECT_EQ(list_->RowId(0), LeadingInteger(GetAttrText(day, "ID")));
        // The day is the row's last cell: erasing it removes the element, the row stays.
        Open(*list_, 0, kDay);
        Key(Qt::Key_Delete);
        Key(Qt::Key_Tab);
        EXPECT_EQ(Count("//tageswerte/mw"), 0u);
        EXPECT_EQ(list_->RowId(0), 0);
    }
}

TEST_F(DailyListTest, StoredDaysOfTheMonthAreShownSortedByDay) {
    LoadReport(R"(<messstelle kennzahl="4130793400005"><tageswerte>
        <mw m="4" t="31" mg_Entn="1"/><mw m="3" t="25" mg_Entn="2"/><mw m="03" t="3" mg_Entn="3"/>
        <mw m="3" t="x" mg_Entn="4"/><mw m="3x" t="4" mg_Entn="5"/><mw m="3" t="7" mg_Entn="6"/>
        </tageswerte></messstelle>)");
    // LoadReport has given the elements their IDs. Taking one away before Show keeps day 7 out of
    // the list.
    RemoveAttr(SelectSingleNode(data_.node(), "//mw[@t='7']"), "ID");
    Show(kBrunnen, 3);
    // Days sort by number, so 3 comes before 25, and "x", which has none, comes first. Month "03"
    // counts as 3, but "3x" doesn't.
    EXPECT_EQ(Column(kDay), (QStringList{u"x"_s, u"3.3."_s, u"25.3."_s}));
    EXPECT_EQ(Column(1), (QStringList{u"4"_s, u"3"_s, u"2"_s}));
    EXPECT_EQ(list_->RowId(1), LeadingInteger(Stored("//mw[@t='3']", "ID")));
    Show(kBrunnen, 4);
    EXPECT_EQ(Column(kDay), QStringList{u"31.4."_s}) << "any day 1..31 shows with the month";
}

TEST_F(DailyListTest, DaysKeepTheirOrderUntilSorted) {
    LoadReport(R"(<messstelle kennzahl="4130793400005"/>)");
    Show(kBrunnen, 3);
    list_->FirstCell();
    // Tab moves from the day to the value and Return starts the next row, so the loop ends with an
    // empty fourth row.
    for (const char* day : {"12", "3", "25"}) {
        Type(QString::fromUtf8(day));
        Key(Qt::Key_Tab);
        Type(u"1"_s);
        Key(Qt::Key_Return);
    }
    list_->CommitAndDropEmptyRow(false); // as every command does first
    EXPECT_EQ(Column(kDay), (QStringList{u"12.3."_s, u"3.3."_s, u"25.3."_s}));
    list_->SortRowsByDay();
    EXPECT_EQ(Column(kDay), (QStringList{u"3.3."_s, u"12.3."_s, u"25.3."_s}));
    // The ids move with their rows; otherwise a later edit would reach another day's element.
    EXPECT_EQ(list_->RowId(0), LeadingInteger(Stored("//mw[@t='3']", "ID")));
    // The document keeps its order.
    EXPECT_EQ(Stored("//mw", "t"), "12");
}

TEST_F(DailyListTest, DeletedRowsTakeTheirElementsWithThem) {
    LoadReport(R"(<messstelle kennzahl="4130793400005"><tageswerte>
        <mw m="3" t="1" mg_Entn="1"/><mw m="3" t="2" mg_Entn="2"/><mw m="3" t="3"/>
        </tageswerte></messstelle>)");
    Show(kBrunnen, 3);
    Open(*list_, 0, 1);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Column(kDay), (QStringList{u"2.3."_s, u"3.3."_s}));
    EXPECT_EQ(Count("//mw"), 2u);
    EXPECT_EQ(Count("//mw[@t='1']"), 0u);

    // Erasing the day of a row with a value keeps the element; erasing the value too removes it,
    // and the emptied row goes when the cursor leaves it.
    Open(*list_, 0, kDay);
    // Tab leads to the value cell of the same row, so the second Delete and Tab erase mg_Entn.
    Key(Qt::Key_Delete);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Count("//mw[@mg_Entn='2']"), 1u);
    EXPECT_EQ(Stored("//mw[@mg_Entn='2']", "t"), "");
    Key(Qt::Key_Delete);
    Key(Qt::Key_Tab);
    EXPECT_EQ(Count("//mw"), 1u);
    EXPECT_EQ(list_->rowCount(), 2);
    list_->CommitAndDropEmptyRow(false);
    EXPECT_EQ(Column(kDay), QStringList{u"3.3."_s});
}

TEST_F(DailyListTest, AnotherMonthKeepsTheColumnsAndTheSameMonthItsRows) {
    LoadReport(R"(<messstelle kennzahl="1131793400001"><tageswerte>
        <mw m="3" t="1" mph="412,30" mg_Wst="12,5"/><mw m="4" t="2" mph="100" mg_Wst="7,1"/>
        <mw m="5" t="3" mg_Wst="7"/></tageswerte></messstelle>)");
    Show(kPegel, 3);
    // Set before the header click, which asks the question.
    dialogs_.AnswerYesNo(true);
    ClickHeader(kWst);
    // The height less the stored depth: 412,30 - 12,5 = 399,80.
    EXPECT_EQ(list_->CellText(0, kWst), u"399,80"_s);

    Show(kPegel, 4);
    EXPECT_EQ(Headers(),
              (QStringList{u"Tag.Monat. *"_s, u"Messpunkthöhe (NN+m)"_s, u"Wasserstand (NN+m)"_s}));
    EXPECT_EQ(Column(kDay), QStringList{u"2.4."_s});
    Open(*list_, 0, kWst);
    // The cell shows 100 - 7,1 = 92,90. Passing through it must not write that converted number
    // over the stored depth.
    Key(Qt::Key_Tab);
    EXPECT_EQ(Stored("//mw[@m='4']", "mg_Wst"), "7,1") << "left as it was, kept as it was";

    SetAttr(SelectSingleNode(data_.node(), "//mw[@m='4']"), "mph", "200");
    Show(kPegel, 4);
    EXPECT_EQ(list_->CellText(0, kWst), u"92,90"_s) << "the month shown keeps its rows";
    // The third argument forces a reload, so the new height counts: 200 - 7,1 = 192,90.
    ASSERT_TRUE(list_->LoadStation(StationId(kPegel), 4, true));
    EXPECT_EQ(list_->CellText(0, kWst), u"192,90"_s);

    Show(kPegel, 5); // a level without height: back to m u. MP
    EXPECT_EQ(dialogs_.Messages().size(), 1);
    EXPECT_EQ(Headers()[kWst], u"Wasserstand (m u. MP)"_s);
}

TEST_F(DailyListTest, HeightListFollowsTheDayOfTheRow) {
    LoadReport(R"(<messstelle kennzahl="1131793400001"><messpunkte>
        <mp hoehe="412,30" gem_am="15.01.2003"/><mp hoehe="413,5" gem_am="10.04.2004"/>
        </messpunkte><tageswerte><mw m="4" t="9" mg_Wst="1"/><mw m="4" t="10" mg_Wst="1"/>
        <mw m="4" t="31" mg_Wst="1"/><mw m="4" t="x" mg_Wst="1"/></tageswerte></messstelle>)");
    Show(kPegel, 4);
    ASSERT_EQ(Column(kDay), (QStringList{u"x"_s, u"9.4."_s, u"10.4."_s, u"31.4."_s}));
    // A height is offered from its gem_am day on. The row of 9.4. comes a day before the second
    // height and gets one; the row of 10.4. gets both.
    EXPECT_EQ(OfferedHeights(1), QStringList{u"412,30"_s});
    EXPECT_EQ(OfferedHeights(2), (QStringList{u"412,30"_s, u"413,5"_s}));
    EXPECT_EQ(OfferedHeights(0), QStringList{}) << "no day";
    EXPECT_EQ(OfferedHeights(3), QStringList{}) << "no such date";
    NewRow();
    EXPECT_EQ(OfferedHeights(4), QStringList{}) << "empty day";
}

TEST_F(DailyListTest, ImportReplacesTheDaysAndShowsTheMonth) {
    LoadReport(R"(<messstelle kennzahl="4130793400005"><tageswerte><mw m="3" t="1" mg_Entn="1"/>
        </tageswerte></messstelle>)");
    Show(kBrunnen, 3);
    dialogs_.AnswerChoice(0); // "Nur diese Tage ersetzen": the 1st of March stays
    ImportFromClipboard(u"7.3.\t12,5\n2.3.\t13\n9.4.\t14\n"_s);
    // The lines come in as 7.3., 2.3. and 9.4., but the list shows March sorted. The April day is
    // stored without being shown, which makes four elements with the kept 1st of March.
    EXPECT_EQ(Column(kDay), (QStringList{u"1.3."_s, u"2.3."_s, u"7.3."_s}));
    EXPECT_EQ(Column(1), (QStringList{u"1"_s, u"13"_s, u"12,5"_s}));
    EXPECT_EQ(Count("//mw"), 4u);
}

} // namespace
} // namespace tavir
