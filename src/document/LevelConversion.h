#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Water levels are stored in metres below the measuring point ("m u. MP"). The value lists may
// show them in metres above sea level ("NN+m") instead, with the height of the row's measuring
// point h (NN+m):  level in NN+m = h - level in m u. MP,  and the same back. A level needs a
// height only when it is a number: text that is no number is no level to convert and stays as it
// is in both units (the plausibility check reports it).

namespace tavir {

// mg_Wst, mg_WiR and mg_Wabg.
bool IsLevelKey(std::string_view key);

// The level in the other unit, rounded to the precision, with a decimal comma. Empty text and
// text that is no number come back unchanged; nullopt when the level is a number and the height
// is missing or no number.
std::optional<std::string> ConvertLevelUnit(std::string_view height, std::string_view level,
                                            int precision);

// A level column shown in NN+m, with the value the row stores in it.
struct ShownLevel {
    std::string stored;
    int precision = 0;
};

// What changing the height of a row does to the levels it stores for columns shown in NN+m: the
// shown levels stay, so the stored ones move with the height. A height that the shown levels need
// cannot be erased nor replaced by text that is no number.
struct HeightChange {
    enum class Refusal { None, Erased, NoNumber };
    Refusal refusal = Refusal::None;
    // The right-most level that needs the height, when refused.
    std::size_t neededBy = 0;
    // The new stored value of each level, when not refused.
    std::vector<std::string> stored;
};

HeightChange ChangeMeasuringPointHeight(std::string_view oldHeight, std::string_view newHeight,
                                        const std::vector<ShownLevel>& levels);

} // namespace tavir
