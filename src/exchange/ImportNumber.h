#pragma once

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

} // namespace tavir
