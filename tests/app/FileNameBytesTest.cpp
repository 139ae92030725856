// File names from the command line keep their bytes through the program's texts.

#include "app/FileNameBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace tavir {
namespace {

TEST(FileNameBytesTest, EveryByteSequenceComesBackAsItWas) {
    const struct {
        const char* what;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"UTF-8 with umlaut and emoji",
         "S\xc3\xbc"
         "d \xf0\x9f\x98\x80.quant",
         true},
        {"Latin-1 umlaut", "lat\xe4in.quant", false},
        {"overlong slash",
         "a\xc0\xaf"
         "b",
         false},
        {"encoded surrogate", "\xed\xa0\x80", false},
        {"cut off at the end", "x\xe2\x82", false},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", false},
        {"bytes that never occur", "\xff\xfe", false},
        {"nothing", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = TextOfFileNameBytes(c.bytes);
        EXPECT_EQ(FileNameBytesOf(text), c.bytes);
        EXPECT_EQ(text == QString::fromStdString(c.bytes), c.utf8);
    }
    // Text typed by the user, with characters outside the basic plane, is plain UTF-8.
    const QString typed = QStringLiteral("Nord & S\u00fcd \U0001F600.quant");
    EXPECT_EQ(FileNameBytesOf(typed), typed.toStdString());
}

} // namespace
} // namespace tavir
