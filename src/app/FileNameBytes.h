#pragma once

#include <QByteArrayView>
#include <QString>

#include <string>
#include <string_view>

namespace tavir {

// File names on this system are bytes, mostly but not always UTF-8 (a name written under a
// Latin-1 locale, say). Such bytes survive the trip through a QString: each byte that is not part
// of valid UTF-8 becomes a code unit of its own, U+DC80 to U+DCFF, which valid UTF-8 never gives,
// and comes back as the same byte. Shown to the user, such a unit reads as a replacement character.

// The text of bytes from the system (a command-line argument).
QString TextOfFileNameBytes(QByteArrayView bytes);

// The bytes that text stands for: UTF-8, with the kept bytes as they were.
std::string FileNameBytesOf(const QString& text);

// Bytes as text to show or to write into a UTF-8 file: valid UTF-8 as it is, every other byte as
// "\xNN" (lat\xe4in.quant), so that a name shows what it is instead of a "?".
std::string ShownBytes(std::string_view bytes);

} // namespace tavir
