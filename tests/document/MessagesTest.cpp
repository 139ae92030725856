/*
 * Checks the table of numbered German messages and the formatter that fills their placeholders.
 * Two helpers walk each text of the table, one for its UTF-8 form and one for its placeholders,
 * while other tests pin selected texts, the result for unknown numbers and the treatment of
 * arguments. The last test runs in a fixture that switches the process to a locale with a decimal
 * comma and restores the former one afterwards. That locale is state of the whole process, so the
 * restoring matters to each test that runs later.
 */
#include "document/Messages.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tavir {
namespace {

// Length of the UTF-8 sequence starting at text[pos], 0 when it is malformed.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos) {
    // char may be signed; without the cast a byte such as 0xC3 would be negative and pass as ASCII
    // in the comparison below. The caller must keep pos inside the text.
    const auto lead = static_cast<unsigned char>(text[pos]);
    // Bytes 0x80 to 0xBF can only continue a sequence, 0xC0 and 0xC1 could only start an overlong
    // one, and from 0xF5 on the code point would lie beyond U+10FFFF. All of them give 0. The
    // letter ü is C3 BC, so its lead gives 2.
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    // A sequence cut off by the end of the text is malformed; the check also keeps the loop below
    // from reading past the end.
    if (length == 0 || pos + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // Following bytes must have the form 10xxxxxx: the mask keeps the top two bits, so 0xBC
        // gives 0x80 and passes, while the letter A (0x41) gives 0x40 and fails.
        if ((static_cast<unsigned char>(text[pos + i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

bool IsValidUtf8(std::string_view text) {
    // Jumps from lead byte to lead byte. A length of 0 has to end the walk, since pos would
    // otherwise stand still for ever. An empty text counts as valid.
    for (std::size_t pos = 0; pos < text.size();) {
        const auto length = Utf8SequenceLength(text, pos);
        if (length == 0) {
            return false;
        }
        pos += length;
    }
    return true;
}

// The formatter understands only these; anything else after a percent sign is a typo in a text.
bool HasOnlyKnownPlaceholders(std::string_view text) {
    for (auto percent = text.find('%'); percent != std::string_view::npos;
         percent = text.find('%', percent + 1)) {
        // For a percent sign at the very end the rest is empty and matches nothing, so a text such
        // as "100%" is refused. So is a doubled "%%", because the rest then starts with a percent
        // sign.
        const auto rest = text.substr(percent + 1);
        if (!rest.starts_with("s") && !rest.starts_with("d") && !rest.starts_with(".*f")) {
            return false;
        }
    }
    return true;
}

TEST(MessagesTable, IsSortedWithUniqueNumbersAndNoEmptyText) {
    const auto texts = MessageTexts();
    // Without this an empty table would pass, as the loop would have nothing to check.
    ASSERT_FALSE(texts.empty());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].number);
        EXPECT_GT(texts[i].number, 0);
        EXPECT_FALSE(texts[i].text.empty());
        if (i > 0) {
            // Strictly smaller than the next covers both rules at once: a number out of order
            // fails, and so does a number used twice.
            EXPECT_LT(texts[i - 1].number, texts[i].number);
        }
    }
}

TEST(MessagesTable, TextsAreUtf8AndUseOnlyKnownPlaceholders) {
    for (const auto& entry : MessageTexts()) {
        SCOPED_TRACE(entry.number);
        EXPECT_TRUE(IsValidUtf8(entry.text));
        EXPECT_TRUE(HasOnlyKnownPlaceholders(entry.text)) << entry.text;
    }
}

TEST(MessagesTable, SelectedTextsAreExact) {
    struct Case {
        int number;
        std::string_view text;
    };
    // The comparison is exact down to single bytes, including the blank that some texts have
    // before a line break. Whoever changes one of these texts in the table must change it here
    // too.
    static constexpr Case cases[] = {
        {102, "TAVIR quantitativ (V %s)"},
        {103, "TAVIR quantitativ"},
        {202, "Das Dateiformat ist ungültig."},
        {203, "Das Programm kann nur eine Datei laden."},
        {213, "Die Datei \"%s\" ist bereits in anderer Instanz des Programms geladen und darf "
              "nicht nochmals geladen werden."},
        {215, "Die Datei wurde vom Programm mit der Version %s erstellt und \nkann nicht von "
              "ihrem Programm mit der Version %s geladen werden. \nVerwenden Sie die Version ab %s "
              "des Programms, um diese Datei zu laden."},
        {216, "Die Dateiendung \"%s\" ist ungültig."},
        {223, "Fehler bei der Registrieung der Programminformation. \nÜberprüfen Sie, ob Sie die "
              "Berechtigung für die Systemregistrierung haben."},
        {224, "Fehler beim Laden der Datei \"%s\"."},
        {225, "Möchten Sie das Programm beenden?"},
        {327, "Die Messpunkthöhe darf nicht gelöscht werden, da sie für die Umrechnung von %s in "
              "%s benötigt werden."},
        {1013, "Die Objektkennzahl muss eine 13-stellige Nummer mit oder ohne \"/\" Zeichen sein."},
        {1015, "Der Wert <%s> für das Attribut <schnittstellenversion> ist ungültig."},
        {1102, "Die Messstelle darf nicht mehrfach definiert werden."},
        {1202, "Feld <Sonstiges> darf nur bei Wahl eines Messpunktes der Art <Sonstiges> belegt "
               "werden."},
        {1204, "Der Messpunkt <%s> ist ungültig.\nDer Wert muss zwischen %.*f und %.*f liegen."},
        {1208, "Der Tag der Einmessung darf nicht mehrfach definiert werden."},
        {1301, "Der Messwert <%s> für die Messgöße <%s> ist ungültig.\nDer Wert muss zwischen "
               "%.*f und %.*f liegen."},
        {1303, "Das Datum <%s> des Messwertes ist mehrfach definiert."},
        {2002, "Zeile löschen"},
        {2006, "Messdaten aus Zwischenablage importieren"},
    };
    for (const auto& [number, text] : cases) {
        SCOPED_TRACE(number);
        EXPECT_EQ(MessageText(number), text);
    }
}

TEST(MessagesLookup, UnknownNumberGivesEmptyText) {
    for (const int number : {-1, 0, 100, 106, 226, 1018, 1999, 2007, 99999}) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(MessageText(number).empty());
        // Arguments are passed on purpose: with no text to put them into, they must not show up in
        // the result.
        EXPECT_TRUE(FormatMessage(number, {std::string_view("x"), 1LL}).empty());
    }
}

TEST(MessagesFormat, FillsPlaceholdersInOrder) {
    EXPECT_EQ(FormatMessage(215, {std::string_view("1.1"), std::string_view("1.0.0"),
                                  std::string_view("1.1")}),
              "Die Datei wurde vom Programm mit der Version 1.1 erstellt und \nkann nicht von "
              "ihrem Programm mit der Version 1.0.0 geladen werden. \nVerwenden Sie die Version "
              "ab 1.1 des Programms, um diese Datei zu laden.");
    EXPECT_EQ(FormatMessage(217, {143LL}), "Fehler beim Laden von XML-Resource (143).");
    // One Fixed argument serves a whole "%.*f", carrying both the number of decimals and the
    // value: Fixed{2, 0.0} gives 0.00.
    EXPECT_EQ(FormatMessage(1204, {std::string_view("12345"), Fixed{2, 0.0}, Fixed{2, 9999.99}}),
              "Der Messpunkt <12345> ist ungültig.\nDer Wert muss zwischen 0.00 und 9999.99 "
              "liegen.");
    EXPECT_EQ(
        FormatMessage(1301, {std::string_view("-100"), std::string_view("Wassertemperatur (°C)"),
                             Fixed{2, -99.99}, Fixed{2, 99.99}}),
        "Der Messwert <-100> für die Messgöße <Wassertemperatur (°C)> ist ungültig.\nDer "
        "Wert muss zwischen -99.99 und 99.99 liegen.");
    EXPECT_EQ(FormatMessage(102, {std::string_view("1.0.0")}), "TAVIR quantitativ (V 1.0.0)");
}

TEST(MessagesFormat, MissingArgumentLeavesPlaceholderEmpty) {
    // Only the first of two placeholders has an argument. The second becomes nothing, and the
    // blanks on either side of it remain, hence the two blanks after "in".
    EXPECT_EQ(FormatMessage(324, {std::string_view("Wasserstand (m u. MP)")}),
              "Möchten Sie die Messwerte für Wasserstand (m u. MP) in  umrechnen lassen und "
              "anzeigen?");
    EXPECT_EQ(FormatMessage(224), "Fehler beim Laden der Datei \"\".");
}

TEST(MessagesFormat, ArgumentTextIsInsertedLiterally) {
    // A path or a user's text may contain format characters; they must neither be expanded nor
    // consume the arguments meant for the message's own placeholders.
    EXPECT_EQ(FormatMessage(224, {std::string_view("/daten/%s_%d_%.*f_100%.quant")}),
              "Fehler beim Laden der Datei \"/daten/%s_%d_%.*f_100%.quant\".");
    // If inserted text were scanned again, the "%s" coming from the first argument would swallow
    // the second one. Both must come out as they were given.
    EXPECT_EQ(FormatMessage(325, {std::string_view("%s"), std::string_view("%d")}),
              "%s kann nicht in %d umgerechnet werden. \nDie Angabe der Messpunkthöhe fehlt.");
    EXPECT_EQ(FormatMessage(333, {std::string_view("%d"), std::string_view("12,5"),
                                  std::string_view("3.2.")}),
              "Es wurde eine %d von <12,5> gemessen am 3.2. ermittelt.\nMöchten Sie diesen Wert "
              "übernehmen?");
}

// Runs a test under a locale whose decimal separator is a comma, as on a German desktop.
class MessagesUnderCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // setlocale with a null pointer only asks for the current setting. The answer is copied
        // into a string because later setlocale calls may overwrite the buffer it points to.
        savedCLocale_ = std::setlocale(LC_ALL, nullptr);
        // The same locale has different names on different systems, so several are tried and the
        // first usable one wins.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_DE@euro",
                                 "German_Germany.1252", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            // A locale that can be set is not enough: its separator must really be a comma, or the
            // test would prove nothing. If it is not, the next name is tried.
            if (std::setlocale(LC_ALL, name) != nullptr &&
                std::string_view(std::localeconv()->decimal_point) == ",") {
                try {
                    std::locale::global(std::locale(name));
                } catch (const std::runtime_error&) {
                    // The C locale alone is what printf-style formatting would follow.
                }
                // Leaves the comma locale in force for the test body; TearDown ends it.
                return;
            }
        }
        // A name tried above may have been accepted without having a comma, so the former locale
        // is set again before the test is skipped.
        std::setlocale(LC_ALL, savedCLocale_.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }

    void TearDown() override {
        // The C++ locale goes first because setting a named global locale also sets the C locale.
        // The call after it therefore has the last word and restores exactly the setting saved in
        // SetUp.
        std::locale::global(savedLocale_);
        std::setlocale(LC_ALL, savedCLocale_.c_str());
    }

private:
    // A default-constructed locale is a copy of the global one at that moment. The fixture is
    // constructed before SetUp runs, so this holds the state before the switch.
    std::locale savedLocale_;
    std::string savedCLocale_;
};

TEST_F(MessagesUnderCommaLocale, BoundsKeepDecimalPoint) {
    EXPECT_EQ(FormatMessage(1204, {std::string_view("abc"), Fixed{2, 0.0}, Fixed{2, 9999.99}}),
              "Der Messpunkt <abc> ist ungültig.\nDer Wert muss zwischen 0.00 und 9999.99 liegen.");
    // A formatter that followed the locale would write 999999999,99 here.
    EXPECT_EQ(FormatText("%.*f", {Fixed{2, 999999999.99}}), "999999999.99");
}

} // namespace
} // namespace tavir
