/*
 * Checks the conversion between a water level below the measuring point and one above sea level,
 * which is the row's height minus the level in both directions. Further tests check which keys
 * count as levels and what a changed height does to levels already stored. Numbers are read with
 * comma or point, and converted results are written with a comma.
 */
#include "document/LevelConversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavir {
namespace {

TEST(LevelConversionTest, LevelsConvertAgainstTheHeightOfTheirRow) {
    struct Case {
        const char* height;
        const char* level;
        int precision;
        std::optional<std::string> expected;
    };
    // Precision is the number of decimals in the result: 100 - 0,006 = 99,994 becomes 99,99. The
    // level is judged before the height, so a blank or text level comes back unchanged even
    // without a height. Only a numeric level with an unusable height gives nullopt, and a unit
    // after the number already makes the height unusable.
    const Case cases[] = {
        {"412,30", "12,5", 2, "399,80"},
        {"412,30", "399,80", 2, "12,50"},
        {"412.3", "12.5", 2, "399,80"},
        {"412,30", "400", 2, "12,30"},
        {"100", "0,006", 2, "99,99"}, // rounded to the precision
        {"100", "0,001", 0, "100"},
        {"12,5", "12,5", 2, "0,00"}, // no "-0,00"
        {"10", "20", 2, "-10,00"},
        {"412,30", "", 2, ""}, // nothing to convert
        {"", "", 2, ""},
        {"412,30", "abc", 2, "abc"}, // no number, no level: as it stands
        {"", "abc", 2, "abc"},
        {"", "12,5", 2, std::nullopt}, // the height is missing
        {"hoch", "12,5", 2, std::nullopt},
        {"412,30 m", "12,5", 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.height) + " / " + c.level);
        EXPECT_EQ(ConvertLevelUnit(c.height, c.level, c.precision), c.expected);
    }
}

TEST(LevelConversionTest, ConvertingTwiceGivesTheLevelBack) {
    for (const char* level : {"12,50", "0,00", "-3,25", "9999,99"}) {
        SCOPED_TRACE(level);
        // The inner result may be dereferenced because height and level are both numeric here. For
        // -3,25 the way is 412,30 + 3,25 = 415,55 and then 412,30 - 415,55 = -3,25.
        EXPECT_EQ(ConvertLevelUnit("412,30", *ConvertLevelUnit("412,30", level, 2), 2), level);
    }
}

TEST(LevelConversionTest, OnlyTheThreeWaterLevelsAreLevels) {
    for (const char* key : {"mg_Wst", "mg_WiR", "mg_Wabg"}) {
        EXPECT_TRUE(IsLevelKey(key)) << key;
    }
    // The whole key has to match, including case: mg_WabgQF merely begins with a level key, and
    // mg_wst differs in one letter.
    for (const char* key : {"mph", "mg_WabgQF", "mg_Entn", "mg_QS", "", "mg_wst"}) {
        EXPECT_FALSE(IsLevelKey(key)) << key;
    }
}

TEST(LevelConversionTest, ANewHeightMovesTheStoredLevelsSoTheShownOnesStay) {
    using Refusal = HeightChange::Refusal;
    struct Case {
        const char* what;
        const char* oldHeight;
        const char* newHeight;
        std::vector<ShownLevel> levels;
        Refusal refusal;
        std::size_t neededBy;
        std::vector<std::string> stored;
    };
    // A numeric level moves by the difference of the heights: 12,30 under 412,30 shows 400,00, and
    // under 413,30 it takes 13,30 to show the same. Equal heights leave 12,345 unrounded despite
    // precision 2.
    const Case cases[] = {
        {"raised by one metre",
         "412,30",
         "413,30",
         {{"12,30", 2}, {"", 2}},
         Refusal::None,
         0,
         {"13,30", ""}},
        {"same height written otherwise",
         "412,30",
         "412.3",
         {{"12,345", 2}},
         Refusal::None,
         0,
         {"12,345"}},
        {"a level that is no number stays",
         "412,30",
         "400",
         {{"tief", 2}},
         Refusal::None,
         0,
         {"tief"}},
        {"first height of a row without levels", "", "400", {{"", 2}}, Refusal::None, 0, {""}},
        {"no level shown in NN+m", "412,30", "", {}, Refusal::None, 0, {}},
        {"erased while levels need it",
         "412,30",
         "",
         {{"1", 2}, {"", 2}, {"2", 2}},
         Refusal::Erased,
         2,
         {}},
        {"erased, only text levels", "412,30", "", {{"tief", 2}}, Refusal::None, 0, {"tief"}},
        {"text while a level needs it", "412,30", "hoch", {{"12,30", 2}}, Refusal::NoNumber, 0, {}},
        {"text without levels", "412,30", "hoch", {{"", 2}}, Refusal::None, 0, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HeightChange change = ChangeMeasuringPointHeight(c.oldHeight, c.newHeight, c.levels);
        EXPECT_EQ(change.refusal, c.refusal);
        // neededBy counts only numeric levels, so the blank one among three is left out and 2
        // remain; for NoNumber it stays 0. The stored levels are compared only when the change is
        // accepted, so the empty lists in the refused cases assert nothing.
        if (c.refusal != Refusal::None) {
            EXPECT_EQ(change.neededBy, c.neededBy);
        } else {
            EXPECT_EQ(change.stored, c.stored);
        }
    }
}

} // namespace
} // namespace tavir
