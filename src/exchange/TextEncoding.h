#pragma once

#include <string>
#include <string_view>

namespace tavir {

// The text of a file as UTF-8: UTF-16 when it begins with the byte order mark of UTF-16 (either
// byte order); otherwise without the byte order mark of UTF-8, and bytes that are not UTF-8 are
// read as Windows-1252, as older programs and data loggers write.
std::string DecodeTextFile(std::string_view bytes);

// Whether the bytes are UTF-8 throughout (no overlong forms, surrogates or code points beyond
// U+10FFFF).
bool IsUtf8(std::string_view bytes);

} // namespace tavir
