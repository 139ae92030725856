#pragma once

#include <string_view>

namespace tavir {

// A pasted cell without the white space at both ends that spreadsheets leave around values.
inline std::string_view TrimmedCell(std::string_view cell) {
    constexpr std::string_view whiteSpace = " \t\n\v\f\r";
    const auto first = cell.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return cell.substr(first, cell.find_last_not_of(whiteSpace) - first + 1);
}

} // namespace tavir
