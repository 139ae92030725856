/*
 * Checks which measuring point heights are offered for a given day and month. Load wraps the fixed
 * points in a report with the wanted observation year, and Choices then asks for the heights at
 * that report's station, so Load has to run first. The year comes from the report, while day and
 * month come from each case.
 */
#include "document/HeightChoices.h"

#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavir {
namespace {

using Heights = std::vector<std::string>;

// Points of a station surveyed at different dates, one without a readable date, one without a
// height.
const std::string kPoints = R"(<messpunkte>
    <mp hoehe="413,5" gem_am="01.05.2004"/>
    <mp hoehe="412.3" gem_am="30.04.2004"/>
    <mp hoehe=" 400 " gem_am="irgendwann"/>
    <mp hoehe="" gem_am="01.01.2000"/>
    <mp hoehe="412,30" gem_am="15.01.2003"/>
    <mp hoehe="420" gem_am="1.1.2005"/>
  </messpunkte>)";

class HeightChoicesTest : public ::testing::Test {
protected:
    void Load(const std::string& year) {
        const std::string report = "<quantitative_messdaten><kopf beobachtungsjahr=\"" + year +
                                   "\"><messstelle>" + kPoints +
                                   "</messstelle></kopf></quantitative_messdaten>";
        std::string message;
        ASSERT_TRUE(LoadXmlResource(data_, report, 0, message)) << message;
    }
    Heights Choices(int day, int month) const {
        return HeightChoices(data_, SelectSingleNode(data_.node(), "//messstelle"), day, month);
    }

    XmlDocument data_;
};

TEST_F(HeightChoicesTest, HeightsSurveyedByTheDayAscending) {
    Load("2004");
    struct Case {
        int day;
        int month;
        Heights expected;
    };
    // The point without a readable date is offered for each valid day, the one without a height
    // never. 412.3 and 412,30 are equal numbers but both stay, written with a comma. On 29.4. the
    // point of 30.04.2004 drops out, and 420 from 2005 lies after the whole observation year.
    const Case cases[] = {
        {kEndOfMonth, 4, {"400", "412,30", "412,3"}}, // 31.4. stands for the end of April
        {30, 4, {"400", "412,30", "412,3"}},
        {29, 4, {"400", "412,30"}},
        {1, 5, {"400", "412,30", "412,3", "413,5"}},
        {kEndOfMonth, 12, {"400", "412,30", "412,3", "413,5"}},
        {kEndOfMonth, 1, {"400", "412,30"}},
        {14, 1, {"400", "412,30"}}, // surveyed in an earlier year
        {0, 5, {}},                 // a row without a usable day
        {31, 4, {}},                // no such day
        {30, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + "." + std::to_string(c.month) + ".");
        EXPECT_EQ(Choices(c.day, c.month), c.expected);
    }
}

TEST_F(HeightChoicesTest, WithoutAnObservationYearNothingIsOffered) {
    // With a usable year the last day of December offers four heights, so an empty list here comes
    // from the year alone.
    for (const char* year : {"", "04", "abc", "10000"}) {
        SCOPED_TRACE(year);
        Load(year);
        EXPECT_EQ(Choices(kEndOfMonth, 12), Heights{});
    }
}

} // namespace
} // namespace tavir
