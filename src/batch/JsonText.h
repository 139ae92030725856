#pragma once

#include <string>
#include <string_view>

namespace tavir {

// A UTF-8 text as a JSON string, quotes included: quotation marks, backslashes and control
// characters escaped, everything else (umlauts too) as it stands.
std::string JsonString(std::string_view text);

} // namespace tavir
