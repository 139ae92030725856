/*
 * Writes text and stored numbers as JSON literals that can stand inside a script element. Strings
 * are escaped byte by byte, and UTF-8 sequences pass through unchanged except for two line
 * separators. Numbers are parsed and written anew, and whatever is not a plain decimal number
 * becomes null, so the result is a complete literal in either case.
 */
#include "reports/JsonLiterals.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tavir {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

void AppendUnicodeEscape(std::string& out, unsigned code) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", code);
    out += escape;
}

} // namespace

std::string JsonStringLiteral(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '<':
        case '>':
        case '&':
            AppendUnicodeEscape(out, byte);
            break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                AppendUnicodeEscape(out, byte);
            } else if (byte == 0xe2 && i + 2 < text.size() && text[i + 1] == '\x80' &&
                       (text[i + 2] == '\xa8' || text[i + 2] == '\xa9')) {
                // U+2028 and U+2029 (bytes e2 80 a8 and e2 80 a9) are allowed in JSON strings but
                // ended a line in older JavaScript. The two remaining bytes are skipped.
                AppendUnicodeEscape(out, text[i + 2] == '\xa8' ? 0x2028 : 0x2029);
                i += 2;
            } else {
                out += static_cast<char>(byte);
            }
        }
    }
    out += '"';
    return out;
}

std::string JsonNumberLiteral(std::string_view text) {
    std::string number(Trimmed(text));
    std::size_t digits = 0;
    std::size_t separators = 0;
    for (std::size_t i = 0; i < number.size(); ++i) {
        char& c = number[i];
        if (IsDigit(c)) {
            ++digits;
        } else if (c == ',' || c == '.') {
            // A comma serves as the decimal separator too: "1,50" becomes 1.5. With two
            // separators, as in "1.234,5", the value is ambiguous and gives null below.
            c = '.';
            ++separators;
        } else if (!(c == '-' && i == 0)) {
            // Also turns away exponents and words such as "inf" and "nan", which from_chars would
            // accept.
            return "null";
        }
    }
    double value = 0.0;
    const char* end = number.data() + number.size();
    if (digits == 0 || separators > 1) {
        return "null";
    }
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value)) {
        return "null";
    }
    char shortest[32];
    // Writing the value anew gives valid JSON where the input is not: ".5" becomes 0.5 and "007"
    // becomes 7. The shortest form of a double fits into 32 characters.
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value);
    return std::string(shortest, written.ptr);
}

} // namespace tavir
