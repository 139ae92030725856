#include "reports/JsonLiterals.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace tavir {
namespace {

TEST(JsonLiterals, StringsCannotEndTheScriptOrTheLiteral) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Brunnen 1", R"("Brunnen 1")"},
        {"", R"("")"},
        {R"(Er sagte "Hallo" \ gut)", R"("Er sagte \"Hallo\" \\ gut")"},
        {"</script><script>alert(1)</script>",
         R"("\u003c/script\u003e\u003cscript\u003ealert(1)\u003c/script\u003e")"},
        {"A & B <!-- x", R"("A \u0026 B \u003c!-- x")"},
        {"Zeile\nzwei\tTab\x01\x7f", R"("Zeile\u000azwei\u0009Tab\u0001\u007f")"},
        {"Entnahme (m³) Süd", "\"Entnahme (m³) Süd\""},
        {"a\u2028b\u2029c", R"("a\u2028b\u2029c")"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(JsonStringLiteral(text), expected) << text;
    }
}

// Comma and point both count as decimal sign. The 400 nines are all digits but exceed the range of
// a double, so they give null.
TEST(JsonLiterals, NumbersAreStoredValuesOrNull) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"12000", "12000"},
        {"1234,5", "1234.5"},
        {" -4,52 ", "-4.52"},
        {"0,10", "0.1"},
        {",5", "0.5"},
        {"7,", "7"},
        {"12.5", "12.5"},
        {"", "null"},
        {"abc", "null"},
        {"1,2,3", "null"},
        {"1e3", "null"},
        {"+5", "null"},
        {"-", "null"},
        {"12 5", "null"},
        {"NaN", "null"},
        {"Infinity", "null"},
        {std::string(400, '9'), "null"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(JsonNumberLiteral(text), expected) << text;
    }
}

} // namespace
} // namespace tavir
