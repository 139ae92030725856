/*
 * Checks the cleaning of text for XML, first on single strings and then through a whole save and
 * reload. The second test writes an attribute with SetAttr, stores the document in a temporary
 * file and reads the value back from a fresh document.
 */
#include "document/XmlText.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace tavir {
namespace {

TEST(XmlTextTest, DropsWhatXmlCannotHoldAndKeepsEverythingElse) {
    // The fields are std::string because one case contains a NUL byte, where a plain C string
    // would end. Refused bytes vanish without a replacement character, so their neighbours join:
    // "a", a broken sequence and "z" become "az".
    const struct {
        const char* what;
        std::string text;
        std::string safe;
    } cases[] = {
        {"plain German text", "Grünfläche € ß", "Grünfläche € ß"},
        {"tab, line feed, carriage return", "a\tb\nc\rd", "a\tb\nc\rd"},
        {"vertical tab", "Werk\vNord", "WerkNord"},
        {"every other C0 control", std::string("a\x01\x08\x0C\x1F", 5) + std::string(1, '\0') + "b",
         "ab"},
        {"U+FFFE and U+FFFF", "x\xEF\xBF\xBEy\xEF\xBF\xBFz", "xyz"},
        {"U+FFFD stays", "x\xEF\xBF\xBDy", "x\xEF\xBF\xBDy"},
        {"encoded surrogate", "a\xED\xA0\x80z", "az"},
        {"stray continuation and cut sequence", "a\x80q\xC3", "aq"},
        {"overlong form", "a\xC0\xAF\xE0\x80\xAFz", "az"},
        {"beyond U+10FFFF", "a\xF4\x90\x80\x80z", "az"},
        {"four-byte character", "Tropfen \xF0\x9F\x92\xA7", "Tropfen \xF0\x9F\x92\xA7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(XmlSafeText(c.text), c.safe);
    }
}

// Text pasted into a field reaches the document through SetAttr; the saved report must open again.
TEST(XmlTextTest, ReportWithPastedControlCharactersSavesAndOpensAgain) {
    // The process ID keeps test runs in parallel from sharing one file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("tavir-xmltext-" + std::to_string(::getpid()) + ".quant");
    XmlDocument document;
    xmlNode* kopf = AppendElement(AppendElement(document, "quantitative_messdaten"), "kopf");
    SetAttr(kopf, "objektname", "Werk\vNord\xEF\xBF\xBE");
    SaveXmlFile(document, path);

    XmlDocument reloaded;
    std::string message;
    const bool loaded = LoadXmlFile(reloaded, path, message);
    // Removed before the assertion, which would leave the function and the file behind on failure.
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded) << message;
    EXPECT_EQ(GetAttrText(FirstChildElement(reloaded.Root(), "kopf"), "objektname"), "WerkNord");
}

} // namespace
} // namespace tavir
