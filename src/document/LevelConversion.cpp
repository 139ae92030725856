/*
 * Converts water levels between depth below the measuring point and height above sea level, and
 * recomputes stored levels when the height of their row changes. Both directions are the same
 * subtraction from the height, so one function serves for showing and for storing. A height change
 * first decides whether it must be refused and only then fills the new values.
 */
#include "document/LevelConversion.h"

#include "document/ValueRules.h"

namespace tavir {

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
    // With height 45.5, a depth of 3.2 gives 42.3, and 42.3 put in again gives 3.2, apart from
    // rounding to the precision.
    return StoredValueOf(*base - *value, precision);
}

HeightChange ChangeMeasuringPointHeight(std::string_view oldHeight, std::string_view newHeight,
                                        const std::vector<ShownLevel>& levels) {
    HeightChange change;
    const auto newValue = NumberOf(newHeight);
    if (!newValue) {
        // The loop does not stop at the first hit, so neededBy ends at the last level that is a
        // number.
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
    // When the new height is no number, this is reached only if no stored level is a number, and
    // they are all copied.
    const auto oldValue = NumberOf(oldHeight);
    for (const ShownLevel& level : levels) {
        const auto stored = NumberOf(level.stored);
        // Heights are compared as numbers, so rewriting 45,5 as 45,50 leaves the stored texts
        // untouched and unrounded. Without a readable old height there is no shown level to keep.
        if (newValue && oldValue && stored && *newValue != *oldValue) {
            // Old height 45 and stored 3 show 42; with the new height 46 the row must store 4 to
            // go on showing 42.
            const double shown = *oldValue - *stored;
            change.stored.push_back(StoredValueOf(*newValue - shown, level.precision));
        } else {
            change.stored.push_back(level.stored);
        }
    }
    return change;
}

} // namespace tavir
