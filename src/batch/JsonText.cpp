#include "batch/JsonText.h"

#include <array>
#include <cstdio>

namespace tavir {

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            // Compared as unsigned: where char is signed, the bytes of an umlaut are negative and
            // would be escaped too.
            if (static_cast<unsigned char>(c) < 0x20) {
                std::array<char, 7> escaped{};
                std::snprintf(escaped.data(), escaped.size(), "\\u%04x",
                              static_cast<unsigned>(static_cast<unsigned char>(c)));
                json += escaped.data();
            } else {
                json += c;
            }
        }
    }
    return json + '"';
}

} // namespace tavir
