#include "ExchangeFixture.h"

#include "exchange/DelimitedText.h"
#include "exchange/ImportFile.h"
#include "exchange/TextEncoding.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace tavir {
namespace {

using Rows = std::vector<std::vector<std::string>>;

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

Rows CellsOfFile(const std::filesystem::path& path) {
    const C_ImportFile file(path.string(), path.filename().string());
    EXPECT_FALSE(file.IsWorkbook());
    EXPECT_TRUE(file.SheetNames().empty());
    return TableOfSheet(file.Read(0), Dezimaltrennzeichen::Komma).rows;
}

// The same three rows as a data logger or a spreadsheet writes them, in each encoding and with
// each separator; a decimal comma in a comma-separated file is quoted.
TEST(TextImportFileTest, EncodingsAndSeparatorsGiveTheSameCells) {
    const Rows expected{
        {"Monat", "Entnahme", "Bemerkung"}, {"März", "1,5", "geschätzt"}, {"Apr", "2"}};
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"tab, UTF-8",
         "Monat\tEntnahme\tBemerkung\nM\xC3\xA4rz\t1,5\tgesch\xC3\xA4tzt\nApr\t2\t\n"},
        {"semicolon, UTF-8 with BOM, CR LF",
         "\xEF\xBB\xBFMonat;Entnahme;Bemerkung\r\nM\xC3\xA4rz;1,5;gesch\xC3\xA4tzt\r\nApr;2;\r\n"},
        {"comma, Windows-1252",
         "Monat,Entnahme,Bemerkung\nM\xE4rz,\"1,5\",gesch\xE4tzt\n\nApr,2,\n"},
        {"semicolon, Windows-1252, quoted",
         "\"Monat\";\"Entnahme\";\"Bemerkung\"\r\n\"M\xE4rz\";\"1,5\";\"gesch\xE4tzt\"\r\nApr;2"},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(folder / "werte.csv", c.bytes);
        EXPECT_EQ(CellsOfFile(folder / "werte.csv"), expected);
    }
}

TEST(TextImportFileTest, SeparatorIsTheOneOfMostLines) {
    const struct {
        const char* text;
        char separator;
    } cases[] = {
        // A logger's preamble with commas above the tab-separated values.
        {"Logger 12, Kanal 3\nStart: 01.01.2026, 00:00\nDatum\tWert\n1.1.\t3,5\n2.1.\t4\n3.1.\t5\n",
         '\t'},
        // Decimal commas in every line do not outvote the semicolons.
        {"1,5;2,5\n3,5;4,25\n", ';'},
        {"Januar,1.5\nFebruar,2\n", ','},
        // Separators inside quotes do not count.
        {"\"a;b\",c\n\"d;e\",f\n", ','},
        {"nur\neine\nSpalte\n", '\t'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GuessSeparator(c.text), c.separator) << c.text;
    }
}

TEST(TextImportFileTest, QuotedFieldsHoldSeparatorsQuotesAndLineBreaks) {
    const Sheet sheet =
        ReadDelimitedText("\"a;b\";\"sagt \"\"ja\"\"\";\"zwei\nZeilen\"\r\nx;;y\rz", ';');
    EXPECT_EQ(TableOfSheet(sheet, Dezimaltrennzeichen::Komma).rows,
              (Rows{{"a;b", "sagt \"ja\"", "zwei\nZeilen"}, {"x", "", "y"}, {"z"}}));
}

TEST(TextImportFileTest, BytesThatAreNotUtf8AreWindows1252) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"\x80 \xE4\xF6\xFC\xDF \x96 \x84x\x93", "€ äöüß – „x“"},
        {"\xEF\xBB\xBF\xE2\x82\xAC 5", "€ 5"},
        // One byte that UTF-8 cannot hold decides for the whole file.
        {"\xC3\xA4 \xE4", "Ã¤ ä"},
        // Overlong forms and surrogates are not UTF-8.
        {"\xC0\xAF", "À¯"},
        {"\xED\xA0\x80", "í\xC2\xA0€"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeTextFile(c.bytes), c.text) << c.text;
    }
}

} // namespace
} // namespace tavir
