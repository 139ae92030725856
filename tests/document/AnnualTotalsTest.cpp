/*
 * Builds one-station reports in memory and checks what is computed from their monthly and daily
 * rows: the total of the year, the highest daily value and the totals kept with the station. Load
 * comes first in a fixture test, because it sets the station and the quantity that Compute, Write
 * and Read work on. Computing returns a proposal whose kind says which of its texts count, while
 * Write and Read move totals between the three typed fields and the XML. Stored turns the
 * resulting elements into one line of text, so a test can compare the tree itself and not only
 * what the fields show.
 */
#include "document/AnnualTotals.h"

#include "ShippedReference.h"
#include "document/Messages.h"
#include "document/ReferenceData.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <string>

namespace tavir {
namespace {

using Kind = AnnualWithdrawalProposal::Kind;

// One station with the given children, of kind 4130 (withdrawal) unless told otherwise.
class AnnualTotalsTest : public ::testing::Test {
protected:
    // The children go into the text unescaped, so they must be well-formed XML. The station gets
    // ID 3 because the quantity is looked up by that number further down. The Kennzahl decides
    // which quantity is found, so a test about discharge passes another one.
    void Load(const std::string& children, const std::string& kennzahl = "4130793400001") {
        const std::string text = "<quantitative_messdaten><kopf><messstelle ID=\"3\" kennzahl=\"" +
                                 kennzahl + "\">" + children +
                                 "</messstelle></kopf></quantitative_messdaten>";
        // A failed ASSERT leaves Load but not the test that called it; the calling test goes on
        // with whatever the members held.
        std::string message;
        ASSERT_TRUE(LoadXmlResource(data_, text, 0, message)) << message;
        // The station is a pointer into the tree held by data_, so it has to be selected again
        // after a load. A pointer kept from an earlier case would belong to the replaced content.
        station_ = SelectSingleNode(data_.node(), "//messstelle");
        quantity_ = FindWithdrawalQuantity(data_, ShippedReference(), 3);
        ASSERT_NE(quantity_, nullptr);
    }

    // Nothing is stored here: the result is a proposal, and a test that wants totals in the tree
    // has to call Write.
    AnnualWithdrawalProposal Compute() const {
        return ComputeAnnualWithdrawal(station_, ShippedReference(), quantity_);
    }
    // The return value is what the fields show after storing, which can differ from what was
    // typed: 55.5 comes back as 55,5.
    AnnualTotalsFields Write(const AnnualTotalsFields& typed) {
        return WriteAnnualTotals(station_, ShippedReference(), quantity_, typed);
    }
    // Reading needs only the attribute name of the quantity, such as mg_Entn, where the other
    // calls take the quantity node itself.
    AnnualTotalsFields Read() const {
        return ReadAnnualTotals(station_, GetAttrText(quantity_, "Attr"));
    }
    // The station's totals as they are stored, attributes in document order.
    std::string Stored() const {
        std::string text;
        for (const xmlNode* container : ChildElements(station_)) {
            const std::string name = ElementName(container);
            // Other containers, such as the monthly rows that a test loaded, are left out, so an
            // expected text names totals alone.
            if (name != "jahreswerte" && name != "max_tageswerte") {
                continue;
            }
            text += name + "(";
            // Rows follow one another without a separator, so two rows read as (mw mg_Abl='1'mw
            // mg_Entn='5,25'). An empty container still shows as its name with (), which tells it
            // apart from a container that does not exist.
            for (const xmlNode* row : ChildElements(container)) {
                text += "mw";
                // Walking the attribute list keeps the stored order, so the expected texts also
                // fix that the value is written before t, and t before m.
                for (const xmlAttr* a = row->properties; a; a = a->next) {
                    const std::string attribute(reinterpret_cast<const char*>(a->name));
                    text += " " + attribute + "='" + GetAttrText(row, attribute) + "'";
                }
            }
            text += ")";
        }
        return text;
    }

    // Owns the tree that station_ points into, so it must live as long as that pointer is used.
    XmlDocument data_;
    xmlNode* station_ = nullptr;
    const xmlNode* quantity_ = nullptr;
};

// Monthly rows of the withdrawal, the same value in each month from first to last.
std::string Months(int first, int last, const char* value) {
    // Both ends are included, and the value is copied as it stands, so blanks and text that is no
    // number can be given too. Joining two calls can repeat a month: months 1 to 12 followed by
    // month 3 give March two rows.
    std::string rows;
    for (int month = first; month <= last; ++month) {
        rows += "<mw m=\"" + std::to_string(month) + "\" mg_Entn=\"" + value + "\"/>";
    }
    return rows;
}

std::string Monatswerte(const std::string& rows) {
    return "<monatswerte>" + rows + "</monatswerte>";
}

// The leading digits of the Kennzahl separate the cases: 4120 leads to the discharge mg_Abl, while
// 1230, 4110 and 4130 lead to the withdrawal mg_Entn. A station starting with 1131 has no such
// quantity, and neither has the two-digit Kennzahl 41.
TEST(WithdrawalQuantity, FollowsTheObjectKindOfTheStation) {
    XmlDocument data;
    std::string message;
    ASSERT_TRUE(LoadXmlResource(data, R"(<quantitative_messdaten><kopf>
        <messstelle ID="1" kennzahl="1230793400001"/><messstelle ID="2" kennzahl="4110793400001"/>
        <messstelle ID="3" kennzahl="4130793400001"/><messstelle ID="4" kennzahl="4120793400001"/>
        <messstelle ID="5" kennzahl="1131793400001"/><messstelle ID="6" kennzahl="41"/>
        </kopf></quantitative_messdaten>)",
                                0, message))
        << message;
    // The ids 0 and 99 belong to no station here. They expect the same empty key as a station
    // without a quantity, so a caller sees no difference between the two.
    const struct {
        int id;
        const char* key;
    } cases[] = {{1, "mg_Entn"}, {2, "mg_Entn"}, {3, "mg_Entn"}, {4, "mg_Abl"},
                 {5, ""},        {6, ""},        {0, ""},        {99, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GetAttrText(FindWithdrawalQuantity(data, ShippedReference(), c.id), "Attr"),
                  c.key);
    }
}

// Six months of 100 give 600. August has no monthly value, so its days add 10 + 20 and make 630.
// The 1000 of the March day must stay out, or March would count twice.
TEST_F(AnnualTotalsTest, DailyValuesStandInForMissingMonthsByChoice) {
    Load(Monatswerte(Months(1, 6, "100")) + R"(<tageswerte><mw m="8" t="5" mg_Entn="10"/>
        <mw m="8" t="6" mg_Entn="20"/><mw m="3" t="1" mg_Entn="1000"/></tageswerte>)");
    const AnnualWithdrawalProposal proposal = Compute();
    EXPECT_EQ(proposal.kind, Kind::Choice);
    // August is listed as missing although it has daily values: the list names the months without
    // a monthly value, whether or not days can stand in for them.
    EXPECT_EQ(proposal.missingMonths, "Jul, Aug, Sep, Okt, Nov, Dez");
    EXPECT_EQ(proposal.withoutDailyValues, "600,00");
    EXPECT_EQ(proposal.withDailyValues, "630,00"); // March has its monthly value
}

// Half of the year is missing here as well, but no day can fill a gap, so there is only one total
// and nothing to choose between.
TEST_F(AnnualTotalsTest, WithoutDailyValuesTheTotalIsOfferedByQuestion) {
    Load(Monatswerte(Months(1, 6, "100")));
    const AnnualWithdrawalProposal proposal = Compute();
    EXPECT_EQ(proposal.kind, Kind::Question);
    EXPECT_EQ(proposal.question, "Es wurde eine Jahresentnahme (m³/a) von <600,00> ermittelt.\n"
                                 "Möchten Sie diesen Wert übernehmen?");
    EXPECT_EQ(proposal.withoutDailyValues, "600,00");
}

// Only mg_Abl counts at this station, which leaves 5. The 7 of mg_QS and the 9 of mg_Entn are
// values of other quantities, although the latter would be the one summed at a withdrawal station.
// The wording of the question changes with the quantity too.
TEST_F(AnnualTotalsTest, DischargeStationsAddUpTheirDischarge) {
    Load(R"(<monatswerte><mw m="1" mg_Abl="5" mg_QS="7"/><mw m="2" mg_Entn="9"/></monatswerte>)",
         "4120793400001");
    const AnnualWithdrawalProposal proposal = Compute();
    EXPECT_EQ(proposal.question, "Es wurde eine Jahresableitung (m³/a) von <5,00> ermittelt.\n"
                                 "Möchten Sie diesen Wert übernehmen?");
}

// Totals and messages of small years; "Choice" totals read "without / with".
TEST_F(AnnualTotalsTest, TotalsOfTheYear) {
    // Rounding comes after adding: 2 × 100,004 is 200,008 and gives 200,01, whereas rounding each
    // month first would give 200,00. A blank March row does not hide the later March row with 7.
    // Of two unreadable months the first is reported, so März appears and the x of April does not.
    // The ? of a January day goes unnoticed because January has its monthly value, while the
    // August day is needed and stops the calculation.
    const struct {
        const char* name;
        std::string children;
        Kind kind;
        std::string result;
    } cases[] = {
        {"comma and point both read", Monatswerte(Months(1, 1, "12.5") + Months(2, 2, "12,5")),
         Kind::Question, "25,00"},
        {"rounded to the precision once", Monatswerte(Months(1, 2, "100,004")), Kind::Question,
         "200,01"},
        {"blank values count as none", Monatswerte(Months(1, 12, " ") + Months(3, 3, "7")),
         Kind::Question, "7,00"},
        {"only daily values",
         R"(<tageswerte><mw m="2" t="1" mg_Entn="1,5"/><mw m="12" t="31" mg_Entn="2"/></tageswerte>)",
         Kind::Choice, "0,00 / 3,50"},
        {"no values", "<monatswerte><mw m=\"1\" mg_WT=\"5\"/></monatswerte>", Kind::Message,
         "Es sind keine Messwerte erfasst!"},
        {"daily values of months with a monthly value only",
         Monatswerte(Months(5, 5, "3")) +
             R"(<tageswerte><mw m="5" t="1" mg_Entn="1"/></tageswerte>)",
         Kind::Question, "3,00"},
        {"a monthly value that is no number",
         Monatswerte(Months(1, 1, "5") + Months(3, 3, "1.234,5") + Months(4, 4, "x")),
         Kind::Message,
         "Der Monatswert <1.234,5> für März ist keine Zahl. Die Jahresentnahme kann erst "
         "berechnet werden, wenn er korrigiert ist."},
        {"a daily value that is no number where it stands in",
         Monatswerte(Months(1, 1, "5")) + R"(<tageswerte><mw m="1" t="2" mg_Entn="?"/>
             <mw m="8" t="5" mg_Entn="10 m3"/></tageswerte>)",
         Kind::Message,
         "Der Tageswert <10 m3> vom 5.8. ist keine Zahl. Die Jahresentnahme kann erst berechnet "
         "werden, wenn er korrigiert ist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the whole document, so no rows of the case before can enter the sum.
        Load(c.children);
        const AnnualWithdrawalProposal proposal = Compute();
        EXPECT_EQ(proposal.kind, c.kind);
        // The texts are picked by the kind that was returned, not the expected one. If the two
        // differ, the check above has already failed, and this comparison adds what the proposal
        // really said.
        switch (proposal.kind) {
        case Kind::Message:
            EXPECT_EQ(proposal.message, c.result);
            break;
        case Kind::Question:
            EXPECT_EQ(proposal.withoutDailyValues, c.result);
            break;
        case Kind::Choice:
            // Both totals are joined into one text so that a choice fits the single result column:
            // no monthly value and days of 1,5 and 2 read 0,00 / 3,50.
            EXPECT_EQ(proposal.withoutDailyValues + " / " + proposal.withDailyValues, c.result);
            break;
        }
    }
}

// Only a strictly larger value may replace the maximum found so far, so 3.2. stays ahead of the
// equal 7.5. The January day is earlier in the year but smaller, which shows that the value
// decides before the order does.
TEST_F(AnnualTotalsTest, FirstOfEqualMaximaWins) {
    Load(R"(<tageswerte><mw m="2" t="3" mg_Entn="55"/><mw m="5" t="7" mg_Entn="55"/>
        <mw m="1" t="9" mg_Entn="54,99"/></tageswerte>)");
    const MaxDailyProposal proposal = FindMaxDailyWithdrawal(station_, quantity_);
    EXPECT_EQ(proposal.message, "");
    EXPECT_EQ(proposal.value, "55");
    EXPECT_EQ(proposal.day, "3.2.");
    EXPECT_EQ(proposal.question, "Es wurde eine Max. Tagesentnahme (m³/d) von <55> gemessen am "
                                 "3.2. ermittelt.\nMöchten Sie diesen Wert übernehmen?");
}

TEST_F(AnnualTotalsTest, MaximumOfTheDailyValues) {
    // Two negative values show that the search may not start from zero, since neither would exceed
    // it; compared as text, -5 would beat -2. The blank after day 30 must not reach the shown
    // date. A value such as 5,5,5 ends the search with a message, and the valid 5 before it is not
    // offered as a maximum.
    const struct {
        const char* name;
        const char* days;
        std::string value;
        std::string day;
        std::string message;
    } cases[] = {
        {"a larger later value wins, with a comma",
         R"(<mw m="1" t="1" mg_Entn="12,5"/><mw m="9" t="30 " mg_Entn="12.75"/>)", "12,75", "30.9.",
         ""},
        {"negative values compare as numbers",
         R"(<mw m="1" t="1" mg_Entn="-5"/><mw m="1" t="2" mg_Entn="-2"/>)", "-2", "2.1.", ""},
        {"no daily value of the quantity",
         R"(<mw m="1" t="1" mg_WT="5"/><mw m="1" t="2" mg_Entn=" "/>)", "", "",
         "Es sind keine Tageswerte erfasst!"},
        {"a value that is no number",
         R"(<mw m="1" t="1" mg_Entn="5"/><mw m="4" t="2" mg_Entn="5,5,5"/>)", "", "",
         "Der Tageswert <5,5,5> vom 2.4. ist keine Zahl. Die maximale Tagesentnahme kann erst "
         "ermittelt werden, wenn er korrigiert ist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Load(std::string("<tageswerte>") + c.days + "</tageswerte>");
        const MaxDailyProposal proposal = FindMaxDailyWithdrawal(station_, quantity_);
        EXPECT_EQ(proposal.value, c.value);
        EXPECT_EQ(proposal.day, c.day);
        EXPECT_EQ(proposal.message, c.message);
    }
}

// Typed fields -> what is stored and what the fields show afterwards.
TEST_F(AnnualTotalsTest, TypedFieldsAreStoredInTheirForms) {
    // A readable value is stored with a comma and at most the given precision, so 1234,567 becomes
    // 1234,57 while 55.5 gains no extra zero. Text that is no number is kept as typed. The day
    // splits into t and m at the dots, and blanks inside it or repeated dots do not matter. A
    // missing part leaves out its attribute: 12 stores only t, and .4. stores only m.
    const struct {
        AnnualTotalsFields typed;
        std::string stored;
        AnnualTotalsFields shown;
    } cases[] = {
        {{" 1234,567 ", "", ""}, "jahreswerte(mw mg_Entn='1234,57')", {"1234,57", "", ""}},
        {{"", "55.5", "3.2."},
         "max_tageswerte(mw mg_Entn='55,5' t='3' m='2')",
         {"", "55,5", "3.2."}},
        // A day without a value keeps its place with a blank value.
        {{"", "", "12.3"}, "max_tageswerte(mw mg_Entn=' ' t='12' m='3')", {"", "", "12.3"}},
        {{"", "", "1 5.3."}, "max_tageswerte(mw mg_Entn=' ' t='15' m='3')", {"", "", "15.3."}},
        {{"", "", "15...3."}, "max_tageswerte(mw mg_Entn=' ' t='15' m='3')", {"", "", "15.3."}},
        {{"", "7", "12"}, "max_tageswerte(mw mg_Entn='7' t='12')", {"", "7", "12"}},
        {{"", "7", ".4."}, "max_tageswerte(mw mg_Entn='7' m='4')", {"", "7", ".4."}},
        {{"abc", "", ""}, "jahreswerte(mw mg_Entn='abc')", {"abc", "", ""}},
        // Nothing typed for a station without totals creates nothing.
        {{" ", "", " "}, "", {"", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Starting without total containers shows that Write creates just the one it needs, and
        // none when the fields are blank.
        Load("<monatswerte/>");
        EXPECT_EQ(Write(c.typed), c.shown);
        EXPECT_EQ(Stored(), c.stored);
    }
}

// Removal works on the row and not on the container: both parentheses end up empty, but the two
// names remain. The read before it makes sure there was something to remove.
TEST_F(AnnualTotalsTest, EmptiedFieldsRemoveTheirTotalsAndKeepTheContainers) {
    Load(R"(<jahreswerte><mw mg_Entn="5"/></jahreswerte>
        <max_tageswerte><mw mg_Entn="1" t="2" m="3"/></max_tageswerte>)");
    EXPECT_EQ(Read(), (AnnualTotalsFields{"5", "1", "2.3."}));
    Write({"", "", ""});
    EXPECT_EQ(Stored(), "jahreswerte()max_tageswerte()");
}

// Showing and storing again changes nothing: a day stored without its month, a blank value and
// a total beside a row of another quantity all come back as they were.
TEST_F(AnnualTotalsTest, StoredTotalsSurviveShowingAndStoringAgain) {
    // A lone day has to show as 12 without a dot, or storing it again would give it another form.
    // In the last case the row of mg_Entn stands second, so it must be found by its attribute and
    // not by its position.
    const struct {
        const char* children;
        const char* stored;
    } cases[] = {
        {R"(<max_tageswerte><mw mg_Entn="7" t="12"/></max_tageswerte>)",
         "max_tageswerte(mw mg_Entn='7' t='12')"},
        {R"(<max_tageswerte><mw mg_Entn=" " m="4"/></max_tageswerte>)",
         "max_tageswerte(mw mg_Entn=' ' m='4')"},
        {R"(<jahreswerte><mw mg_Abl="1"/><mw mg_Entn="5,25"/></jahreswerte>)",
         "jahreswerte(mw mg_Abl='1'mw mg_Entn='5,25')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Load(c.children);
        // Checked before the round trip too, so a difference afterwards can only come from Read
        // and Write.
        ASSERT_EQ(Stored(), c.stored);
        Write(Read());
        EXPECT_EQ(Stored(), c.stored);
    }
}

} // namespace
} // namespace tavir
