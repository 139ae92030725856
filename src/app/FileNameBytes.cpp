/*
 * Carries raw file name bytes into a QString and back, and renders bytes readably.
 * Utf8SequenceLength drives both functions that read bytes: they copy a valid sequence whole or
 * handle one stray byte, then go on with the rest. FileNameBytesOf reverses this by turning the
 * code units U+DC80 to U+DCFF back into single bytes.
 */
#include "app/FileNameBytes.h"

namespace tavir {
namespace {

constexpr char16_t kFirstKeptByte = 0xDC80;
constexpr char16_t kLastKeptByte = 0xDCFF;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the start of bytes, 0 when there is none: no
// overlong forms, no surrogates, nothing beyond U+10FFFF.
qsizetype Utf8SequenceLength(QByteArrayView bytes) {
    const auto at = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    // bytes must not be empty; both callers test that in their loops.
    const unsigned char lead = at(0);
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte's range is narrowed: after E0 lower values would be overlong, after ED
        // higher ones would be surrogates.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test must stay first, since at(1) would otherwise read past the end of a cut-off
    // sequence.
    if (bytes.size() < length || at(1) < low || at(1) > high) {
        return 0;
    }
    for (qsizetype i = 2; i < length; ++i) {
        if (!IsContinuation(at(i))) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::string ShownBytes(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(bytes.size());
    QByteArrayView rest(bytes.data(), static_cast<qsizetype>(bytes.size()));
    while (!rest.isEmpty()) {
        if (const qsizetype length = Utf8SequenceLength(rest); length > 0) {
            shown.append(rest.data(), static_cast<std::size_t>(length));
            rest = rest.sliced(length);
        } else {
            const auto byte = static_cast<unsigned char>(rest[0]);
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xF];
            rest = rest.sliced(1);
        }
    }
    return shown;
}

QString TextOfFileNameBytes(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    while (!bytes.isEmpty()) {
        if (const qsizetype length = Utf8SequenceLength(bytes); length > 0) {
            text += QString::fromUtf8(bytes.first(length));
            bytes = bytes.sliced(length);
        } else {
            // Byte E4 becomes U+DCE4. The byte is at least 80 (hex) here, as lower ones are valid
            // by themselves, so the unit stays in the kept range.
            text += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[0])));
            bytes = bytes.sliced(1);
        }
    }
    return text;
}

std::string FileNameBytesOf(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    qsizetype start = 0; // of the text not yet converted
    const auto flush = [&](qsizetype end) {
        const QByteArray utf8 = text.sliced(start, end - start).toUtf8();
        bytes.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // A low surrogate after a high one belongs to a real character: U+1F480 is D83D DC80, and
        // its DC80 must not become a byte.
        const bool pairedLow = i > 0 && QChar::isHighSurrogate(text[i - 1].unicode());
        if (unit >= kFirstKeptByte && unit <= kLastKeptByte && !pairedLow) {
            flush(i);
            bytes.push_back(static_cast<char>(unit - 0xDC00));
            start = i + 1;
        }
    }
    // Converts what follows the last kept byte, or the whole text when there was none.
    flush(text.size());
    return bytes;
}

} // namespace tavir
