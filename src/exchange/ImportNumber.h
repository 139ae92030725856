#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavir {

// The separators the pasted numbers were written with.
enum class Dezimaltrennzeichen {
    Komma, // 1.234,5
    Punkt, // 1,234.5
};

// The cell without white space at both ends and, when it is a number, without thousands
// separators and with a decimal comma. Text that is no number stays as it is, for the
// plausibility check to report.
std::string NormalizeImportNumber(std::string_view cell, Dezimaltrennzeichen separator);

// The number a cell becomes when the chosen separators take the point or comma before its last
// one or two digits for a thousands separator (2301.45 read with the decimal comma: 230145);
// nullopt when the cell keeps its decimals or is no number.
std::optional<std::string> NumberWithoutItsDecimals(std::string_view cell,
                                                    Dezimaltrennzeichen separator);

// Counts the cells whose separators say which convention they were written with (2301.45 and
// 1,234.5 the point, 2301,45 and 1.234,5 the comma; 1.234 says nothing).
class SeparatorVotes {
public:
    void Count(std::string_view cell);
    // The convention most cells show; the decimal comma when none say or as many say either.
    Dezimaltrennzeichen Suggested() const;

private:
    std::size_t m_komma = 0;
    std::size_t m_punkt = 0;
};

} // namespace tavir
