#pragma once

#include <string>
#include <string_view>

namespace tavir {

// The text as XML 1.0 can hold it: drops the control characters other than tab, line feed and
// carriage return, U+FFFE, U+FFFF, surrogates and every byte that is not part of valid UTF-8.
// Whatever the user pastes thus never makes a saved report unreadable.
std::string XmlSafeText(std::string_view utf8);

} // namespace tavir
