#pragma once

#include <stdexcept>
#include <string>

namespace tavir {

// The one exception for failures of the XML library; what() is the library's own message text.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws XmlError with the last message libxml2 reported on this thread, or the fallback text.
[[noreturn]] void ThrowLastXmlError(const char* fallback);

} // namespace tavir
