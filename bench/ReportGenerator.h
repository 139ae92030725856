#pragma once

#include <string>

namespace tavir {

// What the generated report holds beyond its stations and values.
struct ReportShape {
    // Measuring points of each well, each with a height and a survey date of its own.
    int pointsPerWell = 1;
    // Every daily withdrawal is a text that is no number: one finding on every daily row.
    bool badDailyValues = false;
    // Without daily values the stations hold their monthly and annual values only.
    bool dailyValues = true;
};

// The text of a complete report with the given number of stations (object kinds 4110 and 1230
// in turn), each with twelve monthly rows and a daily row for every day of the year, indented and
// numbered as the program saves it. 200 stations come to about 10 MB.
std::string GenerateLargeReport(int stations, int year, const ReportShape& shape = {});

} // namespace tavir
