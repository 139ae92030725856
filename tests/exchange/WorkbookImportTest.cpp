/*
 * Builds small .xlsx and .ods archives in a scratch folder, opens them through C_ImportFile and
 * compares the resulting cells with the expected text. Data runs from XML strings through
 * XlsxParts or OdsParts and WriteZip to a file, then through Read and TableOfSheet into rows of
 * strings. The conversion of serial numbers, number formats and ISO dates is also tested directly,
 * without a file. The last test goes the other way: it writes files that must not be read and
 * compares the text of the ImportFileError with the expected message.
 */
#include "ExchangeFixture.h"
#include "WorkbookFiles.h"

#include "document/Messages.h"
#include "exchange/ImportFile.h"
#include "exchange/ImportFileError.h"
#include "exchange/SerialDate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace tavir {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Sheets are counted from 0, in the order of SheetNames. The separator matters only when the sheet
// is turned into text: the same stored 1234.5 becomes "1234,5" with Komma and "1234.5" with Punkt.
Rows CellsOf(const C_ImportFile& file, std::size_t sheet,
             Dezimaltrennzeichen separator = Dezimaltrennzeichen::Komma) {
    return TableOfSheet(file.Read(sheet), separator).rows;
}

// Styles: 0 standard, 1 "#,##0.00" (built in), 2 a date (built in), 3 a date and time of the
// workbook's own, 4 a time of day (built in), 5 a number with a quoted "d" in its format.
constexpr const char* kStyles =
    R"(<numFmts count="2"><numFmt numFmtId="164" formatCode="DD.MM.YYYY\ hh:mm"/>)"
    R"(<numFmt numFmtId="165" formatCode="0.0&quot; d&quot;"/></numFmts>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="14"/></cellStyleXfs>)"
    R"(<cellXfs count="6"><xf numFmtId="0"/><xf numFmtId="4"/><xf numFmtId="14"/>)"
    R"(<xf numFmtId="164"/><xf numFmtId="20"/><xf numFmtId="165"/></cellXfs>)";

// Covers the ways a cell can carry its value: shared string, inline string, number, boolean and
// the stored result of a formula. G3 has the formula A1 and the result "=", and the result is what
// counts.
TEST(XlsxImportTest, CellsKeepTheirValuesAndDatesBecomeDates) {
    ScratchFolder folder;
    // The extension is in capitals on purpose; the file must still count as a workbook.
    const auto path = folder / "Werte.XLSX";
    // A cell's s attribute counts the entries of cellXfs only. If the xf in cellStyleXfs were
    // counted too, each style would shift by one: s="2" of A3 would reach numFmtId 4, and the cell
    // would stay the number 46096. In the second shared string the runs "Ent" and "nahme" join to
    // "Entnahme", while the phonetic text in rPh is left out.
    WriteZip(path,
             XlsxParts({{"Monatswerte",
                         R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" t="s"><v>1</v></c>)"
                         R"(<c r="D1" t="inlineStr"><is><t>Notiz</t></is></c></row>)"
                         R"(<row r="3"><c r="A3" s="2"><v>46096</v></c><c r="B3" s="1">)"
                         R"(<v>1234.5</v></c><c r="C3" s="3"><v>46096.5</v></c>)"
                         R"(<c r="D3" s="4"><v>0.75</v></c><c r="E3" s="5"><v>2.5</v></c>)"
                         R"(<c r="F3" t="b"><v>1</v></c><c r="G3" t="str"><f>A1</f><v>=</v></c>)"
                         R"(</row>)"},
                        {"Notizen", R"(<row><c t="inlineStr"><is><t>zweites Blatt</t></is></c>)"
                                    R"(<c><v>-0.125</v></c></row>)"}},
                       R"(<si><t>Datum</t></si><si><r><t>Ent</t></r><r><t>nahme</t></r>)"
                       R"(<rPh><t>lesung</t></rPh></si>)",
                       kStyles));
    const C_ImportFile file(path.string(), "Werte.XLSX");
    ASSERT_TRUE(file.IsWorkbook());
    EXPECT_EQ(file.SheetNames(), (std::vector<std::string>{"Monatswerte", "Notizen"}));
    // B1 is not in the file but gets an empty cell, so that "Entnahme" stays in the third column.
    // Row 2 is absent too, yet leaves no empty row: sheet row 3 is the second row of the table.
    EXPECT_EQ(CellsOf(file, 0),
              (Rows{{"Datum", "", "Entnahme", "Notiz"},
                    {"15.03.2026", "1234,5", "15.03.2026 12:00", "18:00", "2,5", "1", "="}}));
    // Numbers keep their value whichever separators the user chooses.
    EXPECT_EQ(CellsOf(file, 0, Dezimaltrennzeichen::Punkt)[1][1], "1234.5");
    // The row and cells of this sheet carry no r attribute and are placed by their order.
    EXPECT_EQ(CellsOf(file, 1), (Rows{{"zweites Blatt", "-0,125"}}));
}

TEST(XlsxImportTest, SerialDatesOfBothDateSystems) {
    // The two date systems lie 1462 days apart: 46096 and 44634 are the same day. Times are
    // rounded to whole seconds, and the rounding carries: 46096.999999 is less than a tenth of a
    // second before midnight and becomes the next day, without a time. A fraction of .2505787 is
    // 21650 seconds, thus 06:00:50. TimeOfDay ignores the whole days, and a number outside the
    // range of dates gives empty text.
    const struct {
        double serial;
        DateSystem system;
        DateFormatKind kind;
        const char* text;
    } cases[] = {
        {46096, DateSystem::From1900, DateFormatKind::Date, "15.03.2026"},
        {44634, DateSystem::From1904, DateFormatKind::Date, "15.03.2026"},
        {1, DateSystem::From1900, DateFormatKind::Date, "01.01.1900"},
        // Spreadsheets count a 29 February 1900, so the days after it are one further on.
        {60, DateSystem::From1900, DateFormatKind::Date, "29.02.1900"},
        {61, DateSystem::From1900, DateFormatKind::Date, "01.03.1900"},
        {46096.999999, DateSystem::From1900, DateFormatKind::Date, "16.03.2026"},
        {46096.2505787, DateSystem::From1900, DateFormatKind::Date, "15.03.2026 06:00:50"},
        {46096.25, DateSystem::From1900, DateFormatKind::TimeOfDay, "06:00"},
        {-1, DateSystem::From1900, DateFormatKind::Date, ""},
        {1e12, DateSystem::From1900, DateFormatKind::Date, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SerialDateText(c.serial, c.system, c.kind), c.text) << c.serial;
    }
    // The first four formats are known by their id alone, with no code given; the others are
    // decided by their code. An m is ambiguous: alone it means months and makes a date, beside
    // hours it means minutes. Letters in quotes, after a backslash or in brackets do not count,
    // otherwise the d of "[Red]0.00" would turn a number into a date.
    const struct {
        int id;
        const char* code;
        DateFormatKind kind;
    } formats[] = {
        {14, "", DateFormatKind::Date},
        {22, "", DateFormatKind::Date},
        {20, "", DateFormatKind::TimeOfDay},
        {4, "", DateFormatKind::NoDate},
        {164, "[$-407]DD. MMMM YYYY", DateFormatKind::Date},
        {164, "mmm", DateFormatKind::Date},
        {164, "hh:mm", DateFormatKind::TimeOfDay},
        {164, "#,##0.00 \"Tage\"", DateFormatKind::NoDate},
        {164, "0.0\\d", DateFormatKind::NoDate},
        {164, "[Red]0.00", DateFormatKind::NoDate},
        {164, "General", DateFormatKind::NoDate},
    };
    for (const auto& f : formats) {
        EXPECT_EQ(KindOfNumberFormat(f.id, f.code), f.kind) << f.id << ' ' << f.code;
    }
    // Seconds of zero are dropped. Text that is no ISO date comes back unchanged.
    EXPECT_EQ(IsoDateText("2026-03-15T14:30:00"), "15.03.2026 14:30");
    EXPECT_EQ(IsoDateText("März"), "März");
}

// Values are taken from the office attributes and not from the text shown: 1234.5 and not
// "1.234,50", the full date and not "15.03.26" or "x". The comment attached to a cell stays out of
// its text, and a covered cell keeps its place as an empty one.
TEST(OdsImportTest, ValuesDatesRepeatsAndTheSheetsOfTheWorkbook) {
    ScratchFolder folder;
    const auto path = folder / "Werte.ods";
    // Spreadsheets fill the sheet up to its edge with repeated empty cells: here 2 + 16382 columns
    // and 1 + 2 + 1048573 rows. Expanded, that would be some 17 billion cells, so empty repeats at
    // the end must be dropped, while the repeated row and the repeated number that hold values
    // must really appear twice.
    WriteZip(
        path,
        OdsParts(R"(<table:table table:name="Tageswerte"><table:table-column/>)"
                 R"(<table:table-row><table:table-cell office:value-type="string">)"
                 R"(<text:p>Tag<text:s text:c="2"/>und Monat</text:p></table:table-cell>)"
                 R"(<table:table-cell office:value-type="string"><office:annotation>)"
                 R"(<text:p>geschätzt</text:p></office:annotation><text:p>Entnahme</text:p>)"
                 R"(</table:table-cell><table:table-cell table:number-columns-repeated="16382"/>)"
                 R"(</table:table-row>)"
                 R"(<table:table-row table:number-rows-repeated="2">)"
                 R"(<table:table-cell office:value-type="date" office:date-value="2026-03-15">)"
                 R"(<text:p>15.03.26</text:p></table:table-cell>)"
                 R"(<table:table-cell table:number-columns-repeated="2" office:value-type="float")"
                 R"( office:value="1234.5"><text:p>1.234,50</text:p></table:table-cell>)"
                 R"(<table:covered-table-cell/><table:table-cell office:value-type="percentage")"
                 R"( office:value="0.25"><text:p>25 %</text:p></table:table-cell>)"
                 R"(<table:table-cell office:value-type="date")"
                 R"( office:date-value="2026-03-15T14:30:00"><text:p>x</text:p></table:table-cell>)"
                 R"(</table:table-row>)"
                 R"(<table:table-row table:number-rows-repeated="1048573">)"
                 R"(<table:table-cell table:number-columns-repeated="16384"/></table:table-row>)"
                 R"(</table:table>)"
                 R"(<table:table table:name="Leer"/>)"
                 R"(<table:table table:name="Drittes"><table:table-row><table:table-cell )"
                 R"(office:value-type="float" office:value="7"><text:p>7</text:p>)"
                 R"(</table:table-cell></table:table-row></table:table>)"));
    const C_ImportFile file(path.string(), "Werte.ods");
    ASSERT_TRUE(file.IsWorkbook());
    // The empty sheet keeps its place in the list; without it, index 2 would no longer lead to
    // "Drittes".
    EXPECT_EQ(file.SheetNames(), (std::vector<std::string>{"Tageswerte", "Leer", "Drittes"}));
    const std::vector<std::string> values{"15.03.2026", "1234.5", "1234.5",
                                          "",           "0.25",   "15.03.2026 14:30"};
    EXPECT_EQ(CellsOf(file, 0, Dezimaltrennzeichen::Punkt),
              (Rows{{"Tag  und Monat", "Entnahme"}, values, values}));
    EXPECT_TRUE(CellsOf(file, 1).empty());
    EXPECT_EQ(CellsOf(file, 2), (Rows{{"7"}}));
}

// Goes through all steps of reading in one try block, so a case need not say which of them refuses
// the file. A file that is accepted yields "read", which then shows up in the failed comparison.
std::string Refusal(const std::filesystem::path& path) {
    try {
        const C_ImportFile file(path.string(), path.filename().string());
        file.SheetNames();
        file.Read(0);
    } catch (const ImportFileError& error) {
        return error.what();
    }
    return "read";
}

// The expected text has two layers: message 6002 names the file and encloses the reason, itself a
// finished message.
std::string Refused(const std::filesystem::path& path, const std::string& reason) {
    return FormatMessage(6002, {path.filename().string(), reason});
}

// Damaged and hostile files end with a message, in bounded time and memory.
TEST(ImportFileRefusalTest, DamagedAndHostileFilesAreRefusedWithTheirReason) {
    ScratchFolder folder;
    // Each entity refers ten times to the one before: c is ten b, b is ten a, so "&c;" would
    // unfold to 200 characters. Every further level would multiply that by ten.
    const std::string laughs = R"(<?xml version="1.0"?><!DOCTYPE workbook [<!ENTITY a "ha">)"
                               R"(<!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">)"
                               R"(<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">]>)"
                               R"(<workbook><sheets><sheet name="&c;"/></sheets></workbook>)";
    ZipParts entities = XlsxParts({{"Blatt", ""}});
    // XlsxParts has already supplied an xl/workbook.xml. WriteZip adds with overwriting, so the
    // later part replaces it; put in front, it would be replaced itself.
    entities.emplace_back("xl/workbook.xml", laughs);
    ZipParts undeclared = XlsxParts({{"Blatt", "<row><c><v>&x;</v></c></row>"}});
    // Well-formed XML of slightly more than 1 MiB, shared by the two cases with a false size: one
    // declares 513 MiB, above the limit of 512, the other 4096 bytes, far less than there is.
    const std::string sheet =
        R"(<office:document-content )"
        R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0">)" +
        std::string(1024 * 1024, ' ') + "</office:document-content>";
    std::string attributes = "<row><c";
    // Makes 1001 attributes. Their names differ, because a repeated name would already be an XML
    // error and the number of attributes would go untested.
    for (int k = 0; k <= 1000; ++k) {
        attributes += " a" + std::to_string(k) + "=\"\"";
    }
    attributes += "/></row>";

    // Literals with zero bytes are given their length, since a string built from the bare literal
    // would end at the first zero. "zeilen.xlsx" has only two cells, but their row numbers lie
    // beyond a million. In "spalten.ods" the repeated cell holds a value, so its repeats cannot be
    // dropped like empty ones.
    const struct {
        const char* name;
        ZipParts parts; // written as a zip unless bytes are given
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"kaputt.xlsx", {}, "Monat;Wert\n", FormatMessage(6003)},
        {"abgeschnitten.ods", {}, std::string("PK\x03\x04\x14\0\0\0", 8), FormatMessage(6003)},
        {"archiv.xlsx", {{"liesmich.txt", "kein Blatt"}}, {}, FormatMessage(6009)},
        {"ohneblatt.xlsx", XlsxParts({}), {}, FormatMessage(6016)},
        {"entitaeten.xlsx", entities, {}, FormatMessage(6006, {"xl/workbook.xml"})},
        {"unbekannt.xlsx", undeclared, {}, FormatMessage(6006, {"xl/worksheets/sheet1.xml"})},
        {"attribute.xlsx",
         XlsxParts({{"Blatt", attributes}}),
         {},
         FormatMessage(6006, {"xl/worksheets/sheet1.xml"})},
        // Archives that claim an entry unpacks to more than any sheet, or to less than it does:
        // refused before it is unpacked, or once it has unpacked to more than it claimed.
        {"bombe.ods",
         {},
         ZipDeclaringSize(folder / "gross.zip", "content.xml", sheet, 513u * 1024 * 1024),
         FormatMessage(6005, {"content.xml", 512LL})},
        {"luege.ods",
         {},
         ZipDeclaringSize(folder / "klein.zip", "content.xml", sheet, 4096),
         FormatMessage(6003)},
        {"zeilen.xlsx",
         XlsxParts({{"Blatt", R"(<row r="1048576"><c r="A1048576"><v>1</v></c></row>)"
                              R"(<row r="2000000"><c r="B2000000"><v>1</v></c></row>)"}}),
         {},
         FormatMessage(6007, {1'000'000LL})},
        {"spalten.ods",
         OdsParts(R"(<table:table table:name="T"><table:table-row><table:table-cell )"
                  R"(table:number-columns-repeated="2000000000" office:value-type="float" )"
                  R"(office:value="1"/></table:table-row></table:table>)"),
         {},
         FormatMessage(6007, {1'000'000LL})},
        {"nullbytes.txt", {}, std::string("1;2\n\0\0", 6), FormatMessage(6011)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = folder / c.name;
        if (c.bytes.empty()) {
            // The assertions in WriteZip only leave WriteZip itself. Without this wrapper the test
            // would carry on with an archive that was not completed, and its refusal would be
            // misread.
            ASSERT_NO_FATAL_FAILURE(WriteZip(path, c.parts));
        } else {
            // The stream is a temporary and closes at the end of the statement, so the bytes are
            // in the file before Refusal opens it.
            std::ofstream(path, std::ios::binary) << c.bytes;
        }
        EXPECT_EQ(Refusal(path), Refused(path, c.reason));
    }
    // This file was never written: a missing file is reported in the same two layers as a damaged
    // one.
    EXPECT_EQ(Refusal(folder / "fehlt.csv"), Refused(folder / "fehlt.csv", FormatMessage(6000)));
}

} // namespace
} // namespace tavir
