/*
 * Checks how missing monthly values of a well are worked out from its daily ones and written back.
 * The test builds a station as XML, makes a plan from it, compares the plan with values worked out
 * by hand, and then stores it in two rounds: first without the incomplete months, then with them.
 * The second round plans anew, because the first has already changed the station.
 */
#include "document/MonthsFromDays.h"

#include "ShippedReference.h"
#include "document/ElementIds.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace tavir {
namespace {

// A well of 2026: every day of January with a withdrawal of 2 and levels of 10 and 12 in turn;
// two days of February; March with a monthly withdrawal and daily levels; a day value the check
// refuses ("x") counts for nothing.
std::string WellOfDays() {
    std::string days;
    for (int day = 1; day <= 31; ++day) {
        // The 31 withdrawals of 2 add up to 62. Sixteen odd days at 12 and fifteen even days at 10
        // make 342, and 342 / 31 is 11,03 when rounded.
        days += "<mw m=\"1\" t=\"" + std::to_string(day) + "\" mg_Entn=\"2\" mg_WiR=\"" +
                (day % 2 == 0 ? "10" : "12") + "\"/>";
    }
    days += R"(<mw m="2" t="1" mg_Entn="5"/><mw m="2" t="2" mg_Entn="x"/>)"
            R"(<mw m="3" t="1" mg_Entn="7" mg_WiR="4"/><mw m="3" t="2" mg_WiR="5"/>)";
    return R"(<quantitative_messdaten><kopf beobachtungsjahr="2026">)"
           R"(<messstelle kennzahl="4110793400001"><monatswerte><mw m="3" mg_Entn="100"/>)"
           R"(</monatswerte><tageswerte>)" +
           days + "</tageswerte></messstelle></kopf></quantitative_messdaten>";
}

TEST(MonthsFromDaysTest, MonthsWithoutValueAreFilledFromTheirDays) {
    XmlDocument data;
    std::string message;
    ASSERT_TRUE(LoadXmlResource(data, WellOfDays(), 0, message)) << message;
    RenumberIds(data);
    xmlNode* station = SelectSingleNode(data.node(), "//messstelle");

    const MonthsFromDaysPlan plan = PlanMonthsFromDays(station, ShippedReference(), 2026);
    std::vector<std::tuple<int, std::string, std::string>> values;
    for (const MonthFromDays& value : plan.values) {
        values.emplace_back(value.month, value.key, value.value);
    }
    // March has no mg_Entn here because its monthly row already holds 100; its level is (4 + 5) /
    // 2 = 4,50. In February only the 5 counts.
    EXPECT_EQ(values, (decltype(values){{1, "mg_Entn", "62,00"},
                                        {1, "mg_WiR", "11,03"},
                                        {2, "mg_Entn", "5,00"},
                                        {3, "mg_WiR", "4,50"}}))
        << "withdrawals summed, levels averaged, March's monthly withdrawal kept";
    ASSERT_EQ(plan.incompleteMonths.size(), 2u);
    // February counts 1 day, not 2, since the refused "x" is no value, and 2026 is not a leap
    // year.
    EXPECT_EQ(std::tuple(plan.incompleteMonths[0].month, plan.incompleteMonths[0].days,
                         plan.incompleteMonths[0].daysInMonth),
              std::tuple(2, 1, 28));

    // With false only January is stored, the one month with a value for each of its days.
    EXPECT_EQ(StoreMonthsFromDays(station, plan, false), std::vector<int>{1});
    const auto rows = SelectNodes(station, "monatswerte/mw");
    ASSERT_EQ(rows.size(), 2u);
    // The new January row stands behind the existing March row: rows are appended, not sorted by
    // month.
    EXPECT_EQ(GetAttrText(rows[1], "m"), "1");
    EXPECT_EQ(GetAttrText(rows[1], "mg_Entn"), "62,00");
    EXPECT_FALSE(GetAttrText(rows[1], "ID").empty());

    // January has its values by now, so the new plan leaves it out, and true lets the incomplete
    // months through.
    EXPECT_EQ(
        StoreMonthsFromDays(station, PlanMonthsFromDays(station, ShippedReference(), 2026), true),
        (std::vector<int>{2, 3}));
    // The March level joins the row that was already there, whose withdrawal of 100 stays
    // untouched.
    EXPECT_EQ(GetAttrText(rows[0], "mg_WiR"), "4,50");
    EXPECT_EQ(GetAttrText(rows[0], "mg_Entn"), "100");
}

TEST(MonthsFromDaysTest, DaysInMonthFollowTheYear) {
    EXPECT_EQ(DaysInMonth(2, 2024), 29);
    // 2100 is divisible by 100 but not by 400, so it is no leap year, while 2000 is one. Year 0
    // gives 28, although the rule of 400 alone would make it 29.
    EXPECT_EQ(DaysInMonth(2, 2100), 28);
    EXPECT_EQ(DaysInMonth(2, 2000), 29);
    EXPECT_EQ(DaysInMonth(2, 0), 28);
    EXPECT_EQ(DaysInMonth(12, 2026), 31);
}

} // namespace
} // namespace tavir
