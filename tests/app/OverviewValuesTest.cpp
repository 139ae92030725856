// The overview takes exactly the stations and values the check takes, and spreadsheets open it as
// it is: every field whole whatever separators they split at, amounts as numbers, nothing that
// is no finite number as a number, a file name that is not UTF-8 with its bytes shown.

#include "../document/ShippedReference.h"
#include "ConsoleRun.h"
#include "CoreApplication.h"
#include "LibreOffice.h"
#include "ReportFixtures.h"
#include "XlsxCells.h"
#include "app/FileNameBytes.h"
#include "app/Program.h"
#include "batch/Uebersicht.h"
#include "batch/UebersichtTabelle.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavir {
namespace {

// A well whose name holds a comma, with a monthly value in a namespace of its own that the check
// ignores; a station in such a namespace; a well with totals no finite number gives.
constexpr const char* kStationen =
    R"(<messstelle kennzahl="4110793400001" name="Brunnen, Nord"><monatswerte>)"
    R"(<mw m="1" mg_Entn="59719,68"/><mw m="2" mg_Entn="+5"/>)"
    R"(<p:mw xmlns:p="urn:fremd" m="3" mg_Entn="1000"/></monatswerte>)"
    R"(<jahreswerte><mw mg_Entn="59724,68"/><p:mw xmlns:p="urn:fremd" mg_Entn="1"/></jahreswerte>)"
    R"(</messstelle>)"
    R"(<p:messstelle xmlns:p="urn:fremd" kennzahl="4110793400009" name="fremd"/>)"
    R"(<messstelle kennzahl="4110793400002" name="Quelle;&#9;S&#252;d"><monatswerte>)"
    R"(<mw m="1" mg_Entn="1e308"/></monatswerte><jahreswerte><mw mg_Entn="inf"/></jahreswerte>)"
    R"(</messstelle>)";

constexpr std::size_t kColumns = 11;
constexpr std::size_t kName = 4;
constexpr std::size_t kJahresentnahme = 6;
constexpr std::size_t kSumme = 7;

// The fields of each line of a CSV text as a spreadsheet splits them when tab, comma and
// semicolon all separate fields: quoted fields whole, doubled quotes as one.
std::vector<std::vector<std::string>> SplitAtEverySeparator(const std::string& csv) {
    std::vector<std::vector<std::string>> lines(1, std::vector<std::string>(1));
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        std::string& field = lines.back().back();
        if (quoted) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == '\t' || c == ',' || c == ';') {
            lines.back().emplace_back();
        } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            lines.emplace_back(1);
            ++i;
        } else {
            field += c;
        }
    }
    if (lines.back().size() == 1 && lines.back().front().empty()) {
        lines.pop_back();
    }
    return lines;
}

class OverviewValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureCoreApplication();
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(WriteFile(Path("bericht.quant"),
                              Report(R"(objektname="Anlage" betreiber="Werk")", kStationen)));
    }

    QString Path(const char* name) const { return folder_.filePath(Utf8(name)); }

    std::string Written(const char* target) {
        const ConsoleRun run = RunWithoutDesktop(
            Args({"--uebersicht", "bericht.quant", "--ziel", target}), folder_.path());
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        QFile file(Path(target));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }

    QTemporaryDir folder_;
};

TEST_F(OverviewValuesTest, TakesTheStationsAndValuesTheCheckTakes) {
    const std::vector<UebersichtZeile> zeilen =
        UebersichtDerDatei(Path("bericht.quant"), ShippedReference());
    ASSERT_EQ(zeilen.size(), 2U); // no row for the station in a namespace of its own
    EXPECT_EQ(zeilen[0].name, "Brunnen, Nord");
    // "+5" is 5 as the check stores it; the foreign value of March is no part of the sum.
    EXPECT_EQ(zeilen[0].summeMonatswerte.text, "59724,68");
    EXPECT_EQ(zeilen[0].summeMonatswerte.zahl, 59724.68);
    EXPECT_EQ(zeilen[0].jahresentnahme.zahl, 59724.68);
    // What the check refuses is shown as stored, never as a number; no sum is made of it.
    const std::vector<UebersichtZelle> zellen = UebersichtZellen(zeilen[1]);
    EXPECT_EQ(zellen[kJahresentnahme], (UebersichtZelle{.text = "inf"}));
    EXPECT_EQ(zellen[kSumme], UebersichtZelle{});
    EXPECT_EQ(zeilen[1].befunde, 2);
}

TEST_F(OverviewValuesTest, EveryFieldStaysWholeWhateverTheSeparator) {
    const std::vector<std::vector<std::string>> lines = SplitAtEverySeparator(Written("u.csv"));
    ASSERT_EQ(lines.size(), 3U);
    for (const auto& fields : lines) {
        EXPECT_EQ(fields.size(), kColumns) << fields.front();
    }
    EXPECT_EQ(lines[1][kName], "Brunnen, Nord");
    EXPECT_EQ(lines[1][kJahresentnahme], "59724,68");
    EXPECT_EQ(lines[1][kSumme], "59724,68");
    EXPECT_EQ(lines[2][kName], "Quelle;\tSüd");
    EXPECT_EQ(lines[2][kJahresentnahme], "inf");
}

TEST_F(OverviewValuesTest, WorkbookHasNumberCellsOnlyForFiniteNumbers) {
    Written("u.xlsx");
    const XlsxSheet sheet = ReadXlsx(ToStd(Path("u.xlsx")));
    ASSERT_EQ(sheet.cells.size(), 3U);
    EXPECT_EQ(sheet.cells[1][kJahresentnahme], XlsxCell(59724.68));
    EXPECT_EQ(sheet.cells[2][kJahresentnahme], XlsxCell(std::string("inf")));
}

// LibreOffice as a fresh German profile opens the CSV (tab, comma and semicolon ticked) and the
// workbook: eleven columns in every row, the amounts as numbers, "inf" as text.
TEST_F(OverviewValuesTest, LibreOfficeOpensBothAsTheyAre) {
    if (LibreOfficeProgram().isEmpty()) {
        GTEST_SKIP() << "LibreOffice (soffice) is not installed; the CSV is split by hand above";
    }
    Written("u.csv");
    Written("u.xlsx");
    const QString fromCsv =
        ConvertWithLibreOffice(Path("u.csv"), QStringLiteral("xlsx"), GermanCsvImport());
    const QString fromWorkbook = ConvertWithLibreOffice(Path("u.xlsx"), QStringLiteral("xlsx"));
    ASSERT_FALSE(fromCsv.isEmpty());
    ASSERT_FALSE(fromWorkbook.isEmpty());
    for (const QString& converted : {fromCsv, fromWorkbook}) {
        SCOPED_TRACE(converted.toStdString());
        const XlsxSheet sheet = ReadXlsx(ToStd(converted));
        ASSERT_EQ(sheet.cells.size(), 3U);
        for (const auto& row : sheet.cells) {
            EXPECT_LE(row.size(), kColumns);
        }
        EXPECT_EQ(sheet.cells[1][kName], XlsxCell(std::string("Brunnen, Nord")));
        EXPECT_EQ(sheet.cells[1][kJahresentnahme], XlsxCell(59724.68));
        EXPECT_EQ(sheet.cells[1][kSumme], XlsxCell(59724.68));
        EXPECT_EQ(sheet.cells[2][kJahresentnahme], XlsxCell(std::string("inf")));
    }
}

TEST_F(OverviewValuesTest, FileNameThatIsNoUtf8ShowsItsBytes) {
    const QString latin = folder_.filePath(TextOfFileNameBytes("lat\xe4in.quant"));
    ASSERT_TRUE(QFile::copy(Path("bericht.quant"), latin));
    const QString broken = folder_.filePath(TextOfFileNameBytes("kaputt\xe4.quant"));
    ASSERT_TRUE(WriteFile(broken, "<quantitative_messdaten"));
    const std::vector<UebersichtZeile> gelesen = UebersichtDerDatei(latin, ShippedReference());
    ASSERT_FALSE(gelesen.empty());
    EXPECT_TRUE(gelesen.front().datei.ends_with("/lat\\xe4in.quant")) << gelesen.front().datei;
    const std::vector<UebersichtZeile> abgelehnt = UebersichtDerDatei(broken, ShippedReference());
    ASSERT_EQ(abgelehnt.size(), 1U);
    EXPECT_TRUE(abgelehnt.front().datei.ends_with("/kaputt\\xe4.quant"));
    EXPECT_NE(abgelehnt.front().meldung.find("kaputt\\xe4.quant"), std::string::npos)
        << abgelehnt.front().meldung;
    // Written into the workbook as it is: valid UTF-8, which the library would refuse otherwise.
    EXPECT_FALSE(UebersichtXlsx(gelesen).empty());
}

} // namespace
} // namespace tavir
