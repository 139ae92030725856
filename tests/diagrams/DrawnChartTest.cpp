// The diagram pages drawn by the browser engine: what Chart.js holds after the page's scripts
// ran is what the reader sees.

#include "DiagramPages.h"
#include "PageInBrowser.h"
#include "reports/SelfContainedPage.h"

#include <QJsonArray>
#include <QJsonObject>

#include <filesystem>

namespace tavir {
namespace {

// Categories, plotted values and value axis of a chart, read back from Chart.js.
QJsonObject ReadChart(PageInBrowser& page, const char* canvas, const char* axis = "y") {
    return page
        .Evaluate(QStringLiteral("(function (c) { return c && {"
                                 "labels: c.data.labels,"
                                 "series: c.data.datasets.map(function (d) { return d.data; }),"
                                 "min: c.scales.%2.min, max: c.scales.%2.max,"
                                 "ticks: c.scales.%2.ticks.map(function (t) { return t.label; }),"
                                 "tickLabels: c.scales.%2.options.ticks.display"
                                 "}; })(Chart.getChart(\"%1\"))")
                      .arg(QString::fromUtf8(canvas), QString::fromUtf8(axis)))
        .toObject();
}

TEST(DrawnChart, MonthlyBarsWithMeanAndScaledAxis) {
    PageInBrowser page;
    ASSERT_TRUE(page.Load(RenderDiagram("Diagramm - Monatswerte", 3)));
    const QJsonObject chart = ReadChart(page, "mschart_mg_Entn");
    ASSERT_FALSE(chart.isEmpty());
    EXPECT_EQ(chart["labels"].toArray().at(2).toString(), QStringLiteral("Mrz"));
    // Month 4 holds no number and month 13 does not exist: neither is plotted.
    const QJsonArray bars = chart["series"].toArray().at(0).toArray();
    ASSERT_EQ(bars.size(), 12);
    EXPECT_EQ(bars.at(0).toDouble(), 10);
    EXPECT_EQ(bars.at(1).toDouble(), 37);
    EXPECT_EQ(bars.at(2).toDouble(), 20.5);
    for (int month = 3; month < 12; ++month) {
        EXPECT_TRUE(bars.at(month).isNull()) << month;
    }
    EXPECT_EQ(chart["series"].toArray().at(1).toArray().at(5).toDouble(), 22.5);
    // 10..37: a step of 5, the axis from 5 to 40 in 7 divisions, labels with the separators.
    EXPECT_EQ(chart["min"].toDouble(), 5);
    EXPECT_EQ(chart["max"].toDouble(), 40);
    EXPECT_EQ(chart["ticks"].toArray().size(), 8);
    EXPECT_EQ(chart["ticks"].toArray().at(0).toString(), QStringLiteral("5,00"));

    // A level is plotted as mph minus value, and not at all on a row without mph.
    const QJsonArray levels = ReadChart(page, "mschart_mg_WiR")["series"].toArray().at(0).toArray();
    EXPECT_NEAR(levels.at(0).toDouble(), 437.7, 1e-9);
    EXPECT_NEAR(levels.at(1).toDouble(), 437.5, 1e-9);
    EXPECT_TRUE(levels.at(2).isNull());
}

TEST(DrawnChart, DailyValuesOverALeapYear) {
    PageInBrowser page;
    ASSERT_TRUE(page.Load(RenderDiagram("Diagramm - Tageswerte", 3)));
    const QJsonObject chart = ReadChart(page, "mschart_mg_Entn");
    const QJsonArray labels = chart["labels"].toArray();
    ASSERT_EQ(labels.size(), 366);
    EXPECT_EQ(labels.at(0).toString(), QStringLiteral("Jan"));
    EXPECT_EQ(labels.at(59).toString(), QString());
    EXPECT_EQ(labels.at(60).toString(), QStringLiteral("Mrz"));
    EXPECT_EQ(labels.at(365).toString(), QString());
    // 29.2. and 1.3. are plotted; 30.2. is a day the year does not have.
    const QJsonArray line = chart["series"].toArray().at(0).toArray();
    EXPECT_EQ(line.at(59).toDouble(), 3700);
    EXPECT_EQ(line.at(60).toDouble(), 1000);
    int plotted = 0;
    for (const auto& value : line) {
        plotted += value.isNull() ? 0 : 1;
    }
    EXPECT_EQ(plotted, 2);
    EXPECT_EQ(chart["min"].toDouble(), 500);
    EXPECT_EQ(chart["max"].toDouble(), 4000);
    EXPECT_EQ(chart["ticks"].toArray().at(1).toString(), QStringLiteral("1.000,00"));
}

TEST(DrawnChart, WellWithoutPumpingRateHasABlankRightAxis) {
    PageInBrowser page;
    ASSERT_TRUE(page.Load(RenderDiagram("Diagramm - Monatswerte (Wasserstandvergleich)", 3)));
    const QJsonObject left = ReadChart(page, "mschart_Wasserstandvergleich");
    ASSERT_EQ(left["series"].toArray().size(), 3);
    EXPECT_NEAR(left["series"].toArray().at(1).toArray().at(0).toDouble(), 430, 1e-9);
    // Levels 429..437,7 stretched down by their width to 420,3, step 2,5, one step beyond.
    EXPECT_EQ(left["min"].toDouble(), 417.5);
    EXPECT_EQ(left["max"].toDouble(), 442.5);
    EXPECT_EQ(left["ticks"].toArray().size(), 11);
    const QJsonObject right = ReadChart(page, "mschart_Wasserstandvergleich", "y1");
    EXPECT_FALSE(right["tickLabels"].toBool(true));
}

TEST(DrawnChart, HostileNamesStayText) {
    for (const char* report :
         {"Diagramm - Monatswerte", "Diagramm - Monatswerte (Wasserstandvergleich)"}) {
        PageInBrowser page;
        ASSERT_TRUE(page.Load(RenderDiagram(report, 3)));
        EXPECT_TRUE(page.Evaluate(QStringLiteral("window.angriff")).isNull()) << report;
        EXPECT_TRUE(page.Evaluate(QStringLiteral("document.body.innerText"))
                        .toString()
                        .contains(QStringLiteral(
                            "</script><script>window.angriff=1</script> \"Brunnen\" & 1")))
            << report;
        EXPECT_TRUE(page.Evaluate(QStringLiteral("document.title"))
                        .toString()
                        .contains(QStringLiteral("</title><script>")))
            << report;
        EXPECT_TRUE(page.Evaluate(QStringLiteral("Chart.getChart(document.querySelector("
                                                 "'canvas')) !== undefined"))
                        .toBool())
            << report;
    }
}

// However narrow the line, a check box never ends a line whose next one begins with its label.
TEST(DrawnChart, CheckBoxesKeepToTheirLabels) {
    PageInBrowser page;
    ASSERT_TRUE(page.Load(RenderDiagram("Diagramm - Monatswerte", 3)));
    for (int width = 200; width >= 60; width -= 5) {
        SCOPED_TRACE(std::to_string(width) + " mm");
        const QJsonValue apart = page.Evaluate(
            QStringLiteral(
                "(function (breite) {"
                " document.body.style.width = breite + 'mm';"
                " return Array.prototype.filter.call("
                "  document.querySelectorAll('input[type=checkbox]'), function (box) {"
                "   var label = document.createRange();"
                "   label.selectNode(box.nextSibling);"
                "   var text = label.getClientRects()[0];"
                "   var b = box.getBoundingClientRect();"
                "   return !text || Math.abs((text.top + text.bottom) - (b.top + b.bottom)) > "
                "b.height;"
                "  }).map(function (box) { return box.value; });"
                "})(%1)")
                .arg(width));
        EXPECT_EQ(apart.toArray(), QJsonArray());
    }
    // At 60 mm the boxes take more than one line: the lines do break between them.
    EXPECT_TRUE(
        page.Evaluate(QStringLiteral("(function (boxes) {"
                                     " return boxes[0].getBoundingClientRect().top <"
                                     " boxes[boxes.length - 1].getBoundingClientRect().top;"
                                     "})(document.querySelectorAll('input[type=checkbox]'))"))
            .toBool());
}

// A saved page carries its scripts: it draws in a folder without them.
TEST(DrawnChart, SelfContainedPageDrawsWithoutTheProgramFolder) {
    const std::string html =
        MakeSelfContained(RenderDiagram("Diagramm - Monatswerte", 3), TAVIR_PROGRAM_FOLDER);
    EXPECT_EQ(html.find("data-tavir-skript"), std::string::npos);
    EXPECT_EQ(html.find(TAVIR_PROGRAM_FOLDER), std::string::npos);
    PageInBrowser page;
    ASSERT_TRUE(page.Load(html));
    EXPECT_EQ(ReadChart(page, "mschart_mg_Entn")["max"].toDouble(), 40);

    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "tavir-leer";
    try {
        MakeSelfContained(RenderDiagram("Diagramm - Monatswerte", 3), empty);
        FAIL() << "a missing script must not give a page";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("chart.min.js"), std::string::npos);
    }
}

} // namespace
} // namespace tavir
