/*
 * Checks JsonString's quoted and escaped output against literal expectations, from empty text to
 * control characters.
 */
#include "batch/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace tavir {
namespace {

TEST(JsonTextTest, EscapesWhatJsonCannotHoldAsItStands) {
    // Non-ASCII letters and 0x7f stay as they are. The explicit length 5 keeps the nul inside its
    // text, where a C string would end after "nul".
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"", R"("")"},
        {R"(Feld <Name> "Anlage")", R"("Feld <Name> \"Anlage\"")"},
        {R"(C:\Daten\a.quant)", R"("C:\\Daten\\a.quant")"},
        {"ungültig.\n\n=> Die lfd. Nummer", R"("ungültig.\n\n=> Die lfd. Nummer")"},
        {"a\tb\rc", R"("a\tb\rc")"},
        {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f)"
                                         "\x7f\""},
        {std::string("nul\0!", 5), R"("nul\u0000!")"},
        {"Entnahme (m³) März €", R"("Entnahme (m³) März €")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JsonString(c.text), c.json);
    }
}

} // namespace
} // namespace tavir
