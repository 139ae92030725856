// A report page may draw its charts and nothing more: a script that slipped into a page can
// neither read a local file nor reach the network, and every report still draws under these
// limits.

#include "DiagramPages.h"
#include "PageInBrowser.h"
#include "reports/ReportCatalogue.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>

#include <fstream>

namespace tavir {
namespace {

constexpr const char* kSecret = "Geheimnis-4711";

// Tries to read the file and to send to the port in four ways; each try records its outcome
// in window.versuche.
std::string HostileScript(const QString& secretFile, quint16 port) {
    const QString script =
        QStringLiteral(R"(
window.versuche = [];
function melde(text) { window.versuche.push(String(text)); }
var datei = %1;
var netz = "http://127.0.0.1:%2/";
fetch(datei).then(function (r) { return r.text(); })
    .then(function (t) { melde("fetch " + t); }, function () { melde("fetch verweigert"); });
try {
    var x = new XMLHttpRequest();
    x.onload = function () { melde("xhr " + x.responseText); };
    x.onerror = function () { melde("xhr verweigert"); };
    x.open("GET", datei);
    x.send();
} catch (e) { melde("xhr verweigert"); }
fetch(netz + "fetch", {mode: "no-cors"})
    .then(function () { melde("netz erreicht"); }, function () { melde("netz verweigert"); });
var bild = new Image();
bild.onload = function () { melde("bild erreicht"); };
bild.onerror = function () { melde("bild verweigert"); };
bild.src = netz + "bild";
)")
            .arg(QStringLiteral("\"%1\"").arg(QUrl::fromLocalFile(secretFile).toString()))
            .arg(port);
    return script.toStdString();
}

std::string WithScriptBeforeBodyEnd(std::string page, const std::string& startTag,
                                    const std::string& script) {
    const std::size_t end = page.rfind("</body>");
    EXPECT_NE(end, std::string::npos);
    page.insert(end, startTag + script + "</script>");
    return page;
}

std::string NonceOf(const std::string& page) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("<script nonce=\"([0-9a-f]{32})\">"))
            .match(QString::fromStdString(page));
    EXPECT_TRUE(match.hasMatch());
    return match.captured(1).toStdString();
}

TEST(PageRights, InjectedScriptReadsNoFileAndReachesNoNetwork) {
    QTemporaryDir folder;
    const QString secretFile = folder.filePath(QStringLiteral("geheim.txt"));
    std::ofstream(secretFile.toStdString()) << kSecret;
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const std::string hostile = HostileScript(secretFile, server.serverPort());

    const std::string report = RenderDiagram("Diagramm - Monatswerte", 3);
    const struct {
        const char* name;
        std::string page;
    } cases[] = {
        // The worst case: the script got inside the page's own data script.
        {"report page, script with the page's nonce",
         WithScriptBeforeBodyEnd(report, "<script nonce=\"" + NonceOf(report) + "\">", hostile)},
        // No policy at all: the page's limits alone hold.
        {"test page without a policy",
         WithScriptBeforeBodyEnd("<html><body></body></html>", "<script>", hostile)},
    };
    for (const auto& test : cases) {
        PageInBrowser page;
        ASSERT_TRUE(page.Load(test.page)) << test.name;
        ASSERT_TRUE(page.WaitUntil(QStringLiteral("window.versuche.length === 4"))) << test.name;
        const QJsonArray tries = page.Evaluate(QStringLiteral("window.versuche")).toArray();
        for (const QJsonValue& outcome : tries) {
            EXPECT_TRUE(outcome.toString().endsWith(QStringLiteral("verweigert")))
                << test.name << ": " << outcome.toString().toStdString();
        }
        EXPECT_FALSE(server.waitForNewConnection(200)) << test.name;
    }

    // A script without the nonce does not run at all.
    PageInBrowser page;
    ASSERT_TRUE(page.Load(WithScriptBeforeBodyEnd(report, "<script>", hostile)));
    EXPECT_TRUE(page.Evaluate(QStringLiteral("window.versuche === undefined")).toBool());
    EXPECT_TRUE(
        page.ConsoleMessages().join(u'\n').contains(QStringLiteral("Content Security Policy")));
}

// Every report and diagram loads without a refusal, the charts draw, and the check boxes still
// hide their chart.
TEST(PageRights, EveryReportWorksWithinItsRights) {
    for (const ReportDefinition& report : ReportCatalogue()) {
        const std::string name(report.name);
        PageInBrowser page;
        ASSERT_TRUE(page.Load(RenderDiagram(name, 3))) << name;
        EXPECT_TRUE(page.ConsoleMessages().isEmpty())
            << name << ": " << page.ConsoleMessages().join(u'\n').toStdString();
        EXPECT_TRUE(
            page.Evaluate(QStringLiteral("Array.prototype.every.call(document.querySelectorAll("
                                         "'canvas'), function (c) { return Chart.getChart(c); })"))
                .toBool())
            << name;
    }
    PageInBrowser page;
    ASSERT_TRUE(page.Load(RenderDiagram("Diagramm - Monatswerte", 3)));
    EXPECT_EQ(page.Evaluate(QStringLiteral("(function (box) { box.click(); return "
                                           "document.getElementById(box.value).style.display; "
                                           "})(document.querySelector('input[type=checkbox]'))"))
                  .toString(),
              QStringLiteral("none"));
}

} // namespace
} // namespace tavir
