// Every reader takes a value as the check does: for each text the check accepts, the report's
// table, its sum, the diagram's data, the exported interface file and the overview show one
// number; what the check refuses none of them computes with.

#include "../document/ShippedReference.h"
#include "ConsoleRun.h"
#include "CoreApplication.h"
#include "ReportFixtures.h"
#include "batch/Uebersicht.h"
#include "document/ReferenceData.h"
#include "document/ValueRules.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <string>

namespace tavir {
namespace {

struct Monatswert {
    const char* text;  // as typed
    const char* shown; // in the report's number form; "" for an empty cell
};

// Texts the check accepts, each in its month, with the number all readers must show.
constexpr Monatswert kAngenommen[] = {
    {"+5", "5,00"},      {" 5", "5,00"},    {"5,", "5,00"},    {"1e1", "10,00"},
    {"1.5e2", "150,00"}, {"-0", "0,00"},    {"0,125", "0,13"}, {"2,675", "2,68"},
    {"1,005", "1,01"},   {"7,125", "7,13"}, {"2,665", "2,67"}, {"12,5 ", "12,50"},
};
constexpr const char* kSummeAngenommen = "201,12";

std::string Station(const std::vector<std::string>& werte) {
    std::string station = R"(<messstelle kennzahl="4110793400001" name="Brunnen"><monatswerte>)";
    for (std::size_t i = 0; i < werte.size(); ++i) {
        station += "<mw m=\"" + std::to_string(i + 1) + "\" mg_Entn=\"" + werte[i] + "\"/>";
    }
    return station + "</monatswerte></messstelle>";
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "5,00" for 5: the report's number form of a number.
std::string Shown(double number) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", number + 0.0); // "-0" is 0
    std::string shown(text);
    std::replace(shown.begin(), shown.end(), '.', ',');
    return shown;
}

class ValueReadersTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureCoreApplication();
        ASSERT_TRUE(folder_.isValid());
    }

    void Write(const std::vector<std::string>& werte) {
        ASSERT_TRUE(
            WriteFile(folder_.filePath(QStringLiteral("bericht.quant")),
                      Report(R"(objektname="Anlage" betreiber="Werk")", Station(werte).c_str())));
    }

    ConsoleRun Run(std::initializer_list<const char*> arguments) {
        return RunWithoutDesktop(Args(arguments), folder_.path());
    }

    std::string Page(const char* report) {
        const ConsoleRun run = Run({"--report", report, "bericht.quant", "--messstelle",
                                    "4110/7934/00001", "--ziel", "seite.html"});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        return ReadAll(folder_.filePath(QStringLiteral("seite.html"))).toStdString();
    }

    // The withdrawal cell of each month of the table, by the month's number.
    std::map<int, std::string> Table(const std::string& page) {
        std::map<int, std::string> cells;
        for (const xmlNode* monat : ReferenceRows(ShippedReference(), "Monat")) {
            const std::regex row("<td>" + GetAttrText(monat, "Kurzname") +
                                 R"(</td>\s*<td class="r" nowrap>([^<]*)</td>)");
            std::smatch match;
            if (std::regex_search(page, match, row)) {
                cells[std::stoi(GetAttrText(monat, "Code"))] = match[1];
            }
        }
        return cells;
    }

    std::string Sum(const std::string& page) {
        static const std::regex sum(
            R"(Berechnete Summe d\. monatl\. Entn\. \(m³\)</th>\s*<td class="calc">([^<]*)</td>)");
        std::smatch match;
        return std::regex_search(page, match, sum) ? std::string(match[1]) : "(keine)";
    }

    // The plotted withdrawal of each month, in the number form; "" for null.
    std::map<int, std::string> Diagram(const std::string& page) {
        std::map<int, std::string> plotted;
        const auto line = page.find("\"mschart_mg_Entn\", {");
        EXPECT_NE(line, std::string::npos);
        const std::string data = page.substr(line, page.find('\n', line) - line);
        static const std::regex row(R"(\{"m": (\d+), "t": null, "wert": ([^,]*), "mph")");
        for (auto it = std::sregex_iterator(data.begin(), data.end(), row);
             it != std::sregex_iterator(); ++it) {
            const std::string wert = (*it)[2];
            plotted[std::stoi((*it)[1])] = wert == "null" ? "" : Shown(std::stod(wert));
        }
        return plotted;
    }

    // The exported value of each month, read back from the interface file.
    std::map<int, std::string> Export() {
        const ConsoleRun exported = Run({"--exportieren", "bericht.quant", "--ziel", "b.wve"});
        EXPECT_EQ(exported.exitCode, 0) << exported.errors.toStdString();
        const ConsoleRun back = Run({"--nach-quant", "b.wve", "--ziel", "zurueck.quant"});
        EXPECT_EQ(back.exitCode, 0) << back.errors.toStdString();
        XmlDocument data;
        std::string message;
        EXPECT_TRUE(LoadXmlFile(data, ToPath("zurueck.quant"), message)) << message;
        std::map<int, std::string> values;
        for (xmlNode* mw : SelectNodes(data.Root(), "//monatswerte/mw")) {
            values[std::stoi(GetAttrText(mw, "m"))] = Shown(*NumberOf(GetAttrText(mw, "mg_Entn")));
        }
        return values;
    }

    std::filesystem::path ToPath(const char* name) const {
        return std::filesystem::path(folder_.filePath(QString::fromUtf8(name)).toStdString());
    }

    std::optional<double> OverviewSum() {
        const auto rows = UebersichtDerDatei(folder_.filePath(QStringLiteral("bericht.quant")),
                                             ShippedReference());
        EXPECT_EQ(rows.size(), 1U);
        return rows.empty() ? std::nullopt : rows.front().summeMonatswerte.zahl;
    }

    QTemporaryDir folder_;
};

TEST_F(ValueReadersTest, TableDiagramExportAndOverviewShowWhatTheCheckAccepts) {
    std::vector<std::string> werte;
    std::map<int, std::string> expected;
    for (const Monatswert& wert : kAngenommen) {
        werte.push_back(wert.text);
        expected[static_cast<int>(werte.size())] = wert.shown;
    }
    Write(werte);
    const ConsoleRun checked = Run({"--pruefen", "bericht.quant"});
    ASSERT_EQ(checked.exitCode, 0) << checked.output.toStdString();

    const std::string report = Page("Report - Monatswerte");
    EXPECT_EQ(Table(report), expected);
    EXPECT_EQ(Sum(report), kSummeAngenommen);
    EXPECT_EQ(Diagram(Page("Diagramm - Monatswerte")), expected);
    EXPECT_EQ(Export(), expected);
    ASSERT_TRUE(OverviewSum());
    EXPECT_EQ(Shown(*OverviewSum()), kSummeAngenommen);
}

// 1e308 is beyond the quantity's range: the check refuses it, so it is no number in the table,
// the diagram, the sums or the overview, instead of a row of digits or "Infinity".
TEST_F(ValueReadersTest, WhatTheCheckRefusesIsComputedWithByNoReader) {
    Write({"1e308", "7", "1e308", "abc"});
    const std::string report = Page("Report - Monatswerte");
    EXPECT_EQ(Table(report), (std::map<int, std::string>{{1, ""}, {2, "7,00"}, {3, ""}, {4, ""}}));
    EXPECT_EQ(Sum(report), "7,00");
    EXPECT_EQ(report.find("Infinity"), std::string::npos);
    EXPECT_EQ(Diagram(Page("Diagramm - Monatswerte")),
              (std::map<int, std::string>{{1, ""}, {2, "7,00"}, {3, ""}, {4, ""}}));
    EXPECT_NE(Run({"--exportieren", "bericht.quant", "--ziel", "b.wve"}).exitCode, 0);
    EXPECT_EQ(OverviewSum(), std::nullopt);
}

} // namespace
} // namespace tavir
