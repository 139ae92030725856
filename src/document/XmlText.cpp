/*
 * Filters text down to the characters XML 1.0 permits, in one pass that copies accepted sequences
 * unchanged and leaves out the rest without replacement or error.
 */
#include "document/XmlText.h"

namespace tavir {
namespace {

bool IsAllowed(char32_t code) {
    if (code < 0x20) {
        return code == U'\t' || code == U'\n' || code == U'\r';
    }
    if (code >= 0xD800 && code <= 0xDFFF) {
        return false;
    }
    return code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

// Length of the UTF-8 sequence that begins with lead, 0 for a byte that cannot begin one.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // C0 and C1 could begin only overlong forms of ASCII, and F5 upwards would exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

} // namespace

std::string XmlSafeText(std::string_view utf8) {
    std::string safe;
    safe.reserve(utf8.size());
    std::size_t position = 0;
    while (position < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[position]);
        const std::size_t length = SequenceLength(lead);
        // A sequence cut off by the end is dropped here, which keeps the reads below inside the
        // text.
        if (length == 0 || position + length > utf8.size()) {
            ++position;
            continue;
        }
        // The mask strips the length bits: E2 82 AC starts with 2 and ends as 0x20AC.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(utf8[position + i]);
            valid = valid && (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms encode a character with more bytes than it needs.
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Skipping just the lead lets intact characters after it survive: E2 41 42 yields AB.
        if (!valid) {
            ++position;
            continue;
        }
        if (code >= smallest[length] && IsAllowed(code)) {
            safe.append(utf8.substr(position, length));
        }
        position += length;
    }
    return safe;
}

} // namespace tavir
