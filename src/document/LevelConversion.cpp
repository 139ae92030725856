#include "document/LevelConversion.h"

#include "document/Messages.h"
#include "document/ValueFormats.h"

#include <cmath>

namespace tavir {
namespace {

// A number written by a value list, or nullopt for empty text and text that is no number.
std::optional<double> NumberOf(std::string_view text) {
    double value = 0.0;
    if (text.empty() || !ParseNumber(text, value)) {
        return std::nullopt;
    }
    return value;
}

std::string LevelText(double value, int precision) {
    // A difference that rounds to nothing is no "-0,00".
    if (std::abs(value) < 5e-7) {
        value = 0.0;
    }
    std::string text = FormatText("%.*f", {Fixed{6, value}});
    FormatNumber(text, precision);
    return text;
}

} // namespace

bool IsLevelKey(std::string_view key) {
    return key == "mg_Wst" || key == "mg_Wabg" || key == "mg_WiR";
}

std::optional<std::string> ConvertLevelUnit(std::string_view height, std::string_view level,
                                            int precision) {
    const auto value = NumberOf(level);
    if (!value) {
        return std::string(level);
    }
    const auto base = NumberOf(height);
    if (!base) {
        return std::nullopt;
    }
    return LevelText(*base - *value, precision);
}

HeightChange ChangeMeasuringPointHeight(std::string_view oldHeight, std::string_view newHeight,
                                        const std::vector<ShownLevel>& levels) {
    HeightChange change;
    const auto newValue = NumberOf(newHeight);
    if (!newValue) {
        for (std::size_t level = 0; level < levels.size(); ++level) {
            if (NumberOf(levels[level].stored)) {
                change.refusal = newHeight.empty() ? HeightChange::Refusal::Erased
                                                   : HeightChange::Refusal::NoNumber;
                change.neededBy = level;
            }
        }
        if (change.refusal != HeightChange::Refusal::None) {
            return change;
        }
    }
    const auto oldValue = NumberOf(oldHeight);
    for (const ShownLevel& level : levels) {
        const auto stored = NumberOf(level.stored);
        if (newValue && oldValue && stored && *newValue != *oldValue) {
            const double shown = *oldValue - *stored;
            change.stored.push_back(LevelText(*newValue - shown, level.precision));
        } else {
            change.stored.push_back(level.stored);
        }
    }
    return change;
}

} // namespace tavir
