/*
 * Finds out how a file's bytes are encoded and returns them as UTF-8. DecodeTextFile looks for a
 * byte order mark first, and without one of UTF-16 it lets IsUtf8 choose between keeping the bytes
 * and reading them as Windows-1252. Both converters turn their input into code points and write
 * these through AppendUtf8. Malformed input raises no error: it ends as replacement characters or
 * as Windows-1252 text.
 */
#include "exchange/TextEncoding.h"

#include <array>
#include <cstdint>

namespace tavir {
namespace {

// Windows-1252 at 0x80 to 0x9F; the five bytes it leaves undefined keep their code points, as
// Windows converts them.
constexpr std::array<char16_t, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Each following byte carries six bits and the lead byte the rest: 0x20AC becomes E2 82 AC. The
// code is not checked, so callers must pass no surrogate and nothing above 0x10FFFF.
void AppendUtf8(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        // Outside 0x80 to 0x9F the byte is its own code point: 0xE4 is U+00E4, while 0x80 takes
        // entry 0, U+20AC. The unsigned value matters, as a plain char may be negative here.
        AppendUtf8(text, value >= 0x80 && value < 0xA0 ? kWindows1252High[value - 0x80] : value);
    }
    return text;
}

// UTF-16 in the byte order given, without its byte order mark. What cannot be a character (a
// lone surrogate, an odd last byte) becomes the replacement character.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    constexpr char32_t replacement = 0xFFFD;
    // Reads bytes i and i + 1, so the caller must have checked that both exist.
    const auto unit = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    const auto isHigh = [](char32_t code) { return code >= 0xD800 && code <= 0xDBFF; };
    const auto isLow = [](char32_t code) { return code >= 0xDC00 && code <= 0xDFFF; };
    std::string text;
    text.reserve(bytes.size() / 2);
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t code = unit(i);
        // The length test has to come before unit(i + 2), which would otherwise read past the end.
        if (isHigh(code) && i + 3 < bytes.size() && isLow(unit(i + 2))) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step below skips
            // the low half already used.
            AppendUtf8(text, 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00));
            i += 2;
        } else {
            // A lone high surrogate uses up only its own two bytes, so the unit after it is still
            // decoded by itself.
            AppendUtf8(text, isHigh(code) || isLow(code) ? replacement : code);
        }
    }
    // True only for an odd number of bytes, when one is left over.
    if (i < bytes.size()) {
        AppendUtf8(text, replacement);
    }
    return text;
}

} // namespace

bool IsUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        // The smallest code that needs this length; a lower result is an overlong form. C0 AF, for
        // instance, decodes to 0x2F, below 0x80.
        char32_t least = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, least = 0x10000;
        } else {
            // A continuation byte in lead position, or a byte from 0xF8 up.
            return false;
        }
        // A character cut off at the end makes the whole text count as not UTF-8.
        if (i + static_cast<std::size_t>(length) > bytes.size()) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

std::string DecodeTextFile(std::string_view bytes) {
    // Spreadsheets write their "Unicode text" as UTF-16 with a byte order mark.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        // The first byte of the mark tells the order: FE FF is big-endian, FF FE little-endian.
        // Neither byte can occur in UTF-8, so this test never catches a UTF-8 text.
        return Utf16ToUtf8(bytes.substr(2), bytes.front() == '\xFE');
    }
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(byteOrderMark)) {
        bytes.remove_prefix(byteOrderMark.size());
    }
    // The choice holds for the whole text: one invalid sequence makes every byte be read as
    // Windows-1252. Plain ASCII comes out the same either way.
    return IsUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

} // namespace tavir
