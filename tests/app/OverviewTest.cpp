// --uebersicht: one row per station of each report, as CSV and as a workbook, read back cell by
// cell; and the CSV's rules for what a spreadsheet would misread.

#include "ConsoleRun.h"
#include "CoreApplication.h"
#include "ReportFixtures.h"
#include "XlsxCells.h"
#include "app/Program.h"
#include "batch/UebersichtTabelle.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavir {
namespace {

// The months add up to 1234.5 + 100 = 1334.5 while the year says 2000, so a mix-up of the two
// amount columns would show.
constexpr const char* kBrunnen =
    R"(<messstelle kennzahl="4110793400001" name="Brunnen 1"><monatswerte>)"
    R"(<mw m="3" mg_Entn="1234,5"/><mw m="4" mg_Entn="100"/></monatswerte>)"
    R"(<jahreswerte><mw mg_Entn="2000"/></jahreswerte></messstelle>)";
// A station without amounts, whose cells for them must stay empty rather than 0. The quotes in its
// name have to come out doubled in the CSV.
constexpr const char* kPegel =
    R"(<messstelle kennzahl="1131793400003" name="Pegel &quot;3&quot;"><messpunkte>)"
    R"(<mp art="0k004" hoehe="210" gem_am="05.05.2000"/></messpunkte></messstelle>)";
// "abc" is no number, so neither amount is shown and the row reports findings instead.
constexpr const char* kFalscherBrunnen =
    R"(<messstelle kennzahl="4110793400001" name="Brunnen 1"><monatswerte>)"
    R"(<mw m="3" mg_Entn="abc"/></monatswerte></messstelle>)";

using Cell = XlsxCell;

// The rows the overview of the fixture files gives, as the cells of a workbook.
XlsxRows ExpectedRows(const std::string& unreadable) {
    // The betreiber given to gut.quant in SetUp, not its objektname. Its semicolon forces quotes
    // in the CSV but means nothing in the workbook.
    const std::string anlage = "Werk; Nord";
    // Rows follow the order of the files on the command line. The kennzahl is shown split into 4,
    // 4 and 5 digits, and its first four return as the number in the Objektart column. A report
    // without stations still gets one row, and an unreadable file has only its name and the
    // message.
    return {
        {std::string("Datei"), std::string("Beobachtungsjahr"), std::string("Betreiber"),
         std::string("Kennzahl"), std::string("Name der Messstelle"), std::string("Objektart"),
         std::string("Jahresentnahme (m³/a)"), std::string("Summe der Monatswerte (m³)"),
         std::string("Befunde"), std::string("Hinweise"), std::string("Meldung")},
        {std::string("gut.quant"), 2004.0, anlage, std::string("4110/7934/00001"),
         std::string("Brunnen 1"), 4110.0, 2000.0, 1334.5, 0.0, 1.0, Cell{}},
        {std::string("gut.quant"), 2004.0, anlage, std::string("1131/7934/00003"),
         std::string("Pegel \"3\""), 1131.0, Cell{}, Cell{}, 0.0, 0.0, Cell{}},
        {std::string("falsch.quant"), 2004.0, std::string("Werk"), std::string("4110/7934/00001"),
         std::string("Brunnen 1"), 4110.0, Cell{}, Cell{}, 2.0, 0.0, Cell{}},
        {std::string("leer.quant"), 2004.0, std::string("Werk"), Cell{}, Cell{}, Cell{}, Cell{},
         Cell{}, 1.0, 0.0, Cell{}},
        {std::string("gut.wve"), 2004.0, anlage, std::string("4110/7934/00001"),
         std::string("Brunnen 1"), 4110.0, 2000.0, 1334.5, 0.0, 1.0, Cell{}},
        {std::string("kaputt.quant"), Cell{}, Cell{}, Cell{}, Cell{}, Cell{}, Cell{}, Cell{},
         Cell{}, Cell{}, unreadable},
    };
}

// Makes cells comparable and readable in failure output. Numbers get six decimals, so 2004 becomes
// "2004.000000" and differs from the text "2004"; differences beyond the sixth decimal vanish.
std::string CellText(const Cell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) {
        return *text;
    }
    if (const auto* number = std::get_if<double>(&cell)) {
        return std::to_string(*number);
    }
    return "(leer)";
}

class OverviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureCoreApplication();
        ASSERT_TRUE(folder_.isValid());
        const std::pair<const char*, QByteArray> files[] = {
            {"gut.quant", Report(R"(objektname="Anlage" betreiber="Werk; Nord")",
                                 (std::string(kBrunnen) + kPegel).c_str())},
            {"falsch.quant", Report(R"(betreiber="Werk")", kFalscherBrunnen)},
            {"leer.quant", Report(R"(objektname="Anlage" betreiber="Werk")", "")},
            {"kaputt.quant", "<quantitative_messdaten"},
        };
        for (const auto& [name, bytes] : files) {
            ASSERT_TRUE(WriteFile(folder_.filePath(Utf8(name)), bytes));
        }
        // gut.wve is made by the program itself from gut.quant, so this must follow the writing of
        // the files. A failed export stops the test here.
        const ConsoleRun exported = RunWithoutDesktop(
            Args({"--exportieren", "gut.quant", "--ziel", "gut.wve"}), folder_.path());
        ASSERT_EQ(exported.exitCode, 0) << exported.errors.toStdString();
    }

    // The two formats are asked for with the same inputs; only the extension of the target
    // differs.
    ConsoleRun Overview(const char* target) {
        return RunWithoutDesktop(Args({"--uebersicht", "gut.quant", "falsch.quant", "leer.quant",
                                       "gut.wve", "kaputt.quant", "--ziel", target}),
                                 folder_.path());
    }
    std::string Unreadable() const {
        // The file's content has 23 characters and ends inside the tag, so the parser reports
        // column 24, just past the end.
        return ToStd(Message(224, {"kaputt.quant"})) +
               " Zeile 1, Spalte 24: Das Tag <quantitative_messdaten> wird nicht mit \">\" "
               "beendet.";
    }

    QTemporaryDir folder_;
};

TEST_F(OverviewTest, CsvHasOneLinePerStationAndSaysWhichFileWasNotRead) {
    const ConsoleRun run = Overview("uebersicht.csv");
    // The unreadable file gives exit code 2, yet the table is written and holds the other reports.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output, Utf8("Die Datei \"uebersicht.csv\" wurde geschrieben.\n"));
    // The same text goes to the error output, after the file name, and into the last column of
    // that file's row.
    EXPECT_EQ(run.errors, ToQt("kaputt.quant: " + Unreadable() + "\n"));

    QFile csv(folder_.filePath(QStringLiteral("uebersicht.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Begins with the UTF-8 byte order mark, and lines end in CR LF. Amounts have two decimals
    // after a comma, and because of that comma they stand in quotes; year and counts are plain.
    // Eleven columns make ten semicolons, also in the row of the unreadable file.
    const std::string expected =
        "\xEF\xBB\xBF"
        "Datei;Beobachtungsjahr;Betreiber;Kennzahl;Name der Messstelle;Objektart;"
        "Jahresentnahme (m³/a);Summe der Monatswerte (m³);Befunde;Hinweise;Meldung\r\n"
        "gut.quant;2004;\"Werk; Nord\";4110/7934/00001;Brunnen "
        "1;4110;\"2000,00\";\"1334,50\";0;1;\r\n"
        "gut.quant;2004;\"Werk; Nord\";1131/7934/00003;\"Pegel \"\"3\"\"\";1131;;;0;0;\r\n"
        "falsch.quant;2004;Werk;4110/7934/00001;Brunnen 1;4110;;;2;0;\r\n"
        "leer.quant;2004;Werk;;;;;;1;0;\r\n"
        "gut.wve;2004;\"Werk; Nord\";4110/7934/00001;Brunnen "
        "1;4110;\"2000,00\";\"1334,50\";0;1;\r\n"
        "kaputt.quant;;;;;;;;;;\"Fehler beim Laden der Datei \"\"kaputt.quant\"\". Zeile 1, Spalte "
        "24: "
        "Das Tag <quantitative_messdaten> wird nicht mit \"\">\"\" beendet.\"\r\n";
    EXPECT_EQ(csv.readAll().toStdString(), expected);
}

TEST_F(OverviewTest, WorkbookHoldsTheSameCellsWithFormatsAndAFrozenHeader) {
    const ConsoleRun run = Overview("uebersicht.xlsx");
    EXPECT_EQ(run.exitCode, 2) << run.errors.toStdString();
    const XlsxSheet sheet = ReadXlsx(ToStd(folder_.filePath(QStringLiteral("uebersicht.xlsx"))));
    const XlsxRows expected = ExpectedRows(Unreadable());
    // Must stop the test on a mismatch, since the loop indexes the sheet's rows by the expected
    // ones.
    ASSERT_EQ(sheet.cells.size(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row) {
        for (std::size_t column = 0; column < expected[row].size(); ++column) {
            // A row that was read may be shorter than the expected one; what is absent at its end
            // counts as empty.
            const Cell found = column < sheet.cells[row].size() ? sheet.cells[row][column] : Cell{};
            EXPECT_EQ(CellText(found), CellText(expected[row][column]))
                << "row " << row << ", column " << column;
        }
    }
    EXPECT_TRUE(sheet.headerFrozen);
    // Positions count from 0, so this is the year in the first row below the header. It has no
    // thousands separator, unlike the amount in column 6.
    EXPECT_EQ(sheet.numberFormats.at({1, 1}), "0");
    EXPECT_EQ(sheet.numberFormats.at({1, 6}), "#,##0.00");
    EXPECT_EQ(sheet.columnWidths.size(), expected.front().size());
}

// What a spreadsheet would split, join or compute stays one plain cell.
TEST(OverviewCsvTest, TextsAreQuotedOrGuardedWhereASpreadsheetWouldMisreadThem) {
    const struct {
        const char* name;
        const char* field;
    } cases[] = {
        {"Brunnen 1", "Brunnen 1"},
        {"Nord;Süd", "\"Nord;Süd\""},
        {"Zeile 1\nZeile 2", "\"Zeile 1\nZeile 2\""},
        {"sagt \"ja\"", "\"sagt \"\"ja\"\"\""},
        {"=SUMME(A1:A9)", "'=SUMME(A1:A9)"},
        {"+49 30", "'+49 30"},
        {"-1", "'-1"},
        {"@Brunnen", "'@Brunnen"},
        {"=1;2", "\"'=1;2\""},
        // LibreOffice trims the blanks before a formula ("Leerräume beschneiden").
        {" =1+1", "' =1+1"},
        {"  +1", "'  +1"},
        {"\t-1", "\"'\t-1\""},
        {"a =1", "a =1"},
        // Tab, comma and semicolon are all separators to LibreOffice's default import.
        {"Nord, Süd", "\"Nord, Süd\""},
        {"Nord\tSüd", "\"Nord\tSüd\""},
    };
    for (const auto& c : cases) {
        // Only the file and the name are set, so the other fields show their defaults: empty, or 0
        // for the two counts.
        const std::string csv = UebersichtCsv({{.datei = "d", .name = c.name}});
        // Skips the header by cutting after the first line end, which keeps line breaks inside the
        // name intact.
        const std::string line = csv.substr(csv.find("\r\n") + 2);
        // The name is the fifth field, after the file and three empty ones; three more empty
        // fields, two zeros and an empty message follow.
        EXPECT_EQ(line, std::string("d;;;;") + c.field + ";;;;0;0;\r\n") << c.name;
    }
}

} // namespace
} // namespace tavir
