#include "reports/SelfContainedPage.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace tavir {
namespace {

// Only the two known scripts are taken in, from the given folder, keeping their nonce; a page
// cannot name any other file, and a script's own "</script" cannot end its element early.
TEST(SelfContainedPage, TakesInOnlyTheKnownScripts) {
    QTemporaryDir folder;
    const std::filesystem::path path = folder.path().toStdString();
    std::ofstream(path / kChartLibraryFile) << "var a = \"</SCRIPT><b>\";";
    std::ofstream(path / kChartScriptFile) << "var b = 1;";
    const std::string page =
        "<p>x</p><script data-tavir-skript=\"chart.min.js\" nonce=\"n1\" src=\"/a/chart.min.js\">"
        "</script>"
        "<script data-tavir-skript=\"../../etc/passwd\" src=\"x\"></script>"
        "<script data-tavir-skript=\"Diagramme.js\" src=\"/a/Diagramme.js\"></script><p>y</p>";
    EXPECT_EQ(MakeSelfContained(page, path),
              "<p>x</p><script nonce=\"n1\">var a = \"<\\/SCRIPT><b>\";</script>"
              "<script data-tavir-skript=\"../../etc/passwd\" src=\"x\"></script>"
              "<script>var b = 1;</script><p>y</p>");
}

} // namespace
} // namespace tavir
