#pragma once

#include <string>

namespace tavir {

// The text of a complete report with the given number of stations (object kinds 4110 and 1230
// in turn), each with twelve monthly rows and a daily row for every day of the year, indented and
// numbered as the program saves it. 200 stations come to about 10 MB.
std::string GenerateLargeReport(int stations, int year);

} // namespace tavir
