#include "exchange/ClipboardImport.h"
#include "exchange/LongImportCells.h"

#include "../document/ShippedReference.h"
#include "document/Messages.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavir {
namespace {

// One station of kind 4130 (withdrawal only) with a value of January.
constexpr const char* kReport = R"(<quantitative_messdaten ID="1"><kopf ID="2">
  <messstelle ID="3" kennzahl="4130793400001">
    <monatswerte ID="4"><mw ID="5" m="1" mg_Entn="5"/></monatswerte>
  </messstelle></kopf></quantitative_messdaten>)";

std::string Repeated(std::string_view piece, std::size_t count) {
    std::string text;
    for (std::size_t k = 0; k < count; ++k) {
        text += piece;
    }
    return text;
}

// A cell longer than any value (a runaway quote, a pasted document) would make the data file one
// that cannot be opened again: the import names its row and column and changes nothing. Columns
// that are not imported may hold anything; the limit counts characters, not bytes.
TEST(LongImportCellTest, CellOfAnImportedColumnLongerThanTheLimitIsRefusedByItsRow) {
    const std::string tooLong = std::string(1001, '1');
    const struct {
        const char* name;
        std::string text;
        bool headingRow;
        std::string message;
    } cases[] = {
        {"value", "Jan\t1\nFeb\t" + tooLong + "\n", false,
         FormatMessage(6034, {2LL, "Entnahme (m³)", 1000LL})},
        {"date after the heading", "Monat\tWert\nJan\t1\n" + tooLong + "\t2\n", true,
         FormatMessage(6034, {3LL, "Datum (Monat)", 1000LL})},
        {"heading row is not imported", std::string(2000, 'x') + "\tWert\nJan\t1\n", true, ""},
        // The third column has no quantity of this station to be assigned to.
        {"column not imported", "Jan\t1\t" + tooLong + "\n", false, ""},
        {"1000 characters of two bytes each", "Jan\t" + Repeated("ä", 1000) + "\n", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument data;
        ASSERT_TRUE(LoadXmlBytes(data, kReport));
        xmlNode* station = SelectSingleNode(data.node(), "//messstelle");
        C_ClipboardImport import(ShippedReference(), station, Liste::Monatswerte);
        import.ReadText(c.text);
        const std::string before = XmlFileBytes(data);
        EXPECT_EQ(import.Import({.ersteZeileUeberschrift = c.headingRow}, ImportUmfang::AlleWerte),
                  c.message);
        if (!c.message.empty()) {
            EXPECT_EQ(XmlFileBytes(data), before);
        }
    }
}

// The grid shows such a cell cut at the limit: measuring and drawing megabytes of text held the
// window for many seconds.
TEST(LongImportCellTest, GridShowsALongCellCutAtTheLimit) {
    EXPECT_EQ(ShownImportCell(std::string(1000, 'x')), std::string(1000, 'x'));
    EXPECT_EQ(ShownImportCell(std::string(50'000, 'x')), std::string(1000, 'x') + "…");
    EXPECT_EQ(ShownImportCell(Repeated("ä", 1001)), Repeated("ä", 1000) + "…");
}

} // namespace
} // namespace tavir
