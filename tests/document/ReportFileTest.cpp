/*
 * Checks how a new report is built, which files are accepted as reports, and what survives opening
 * and saving. Open writes the given content to a real file, loads it into document_ and returns
 * the message of AcceptReport, where empty text means accepted. Tests on saving then write
 * document_ back and read it into a second document, so they see what reached the disk and not
 * what is still in memory. Each test works in a temporary folder of its own, which is removed
 * afterwards.
 */
#include "document/ReportFile.h"

#include "document/ElementIds.h"
#include "document/Messages.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>

namespace tavir {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramVersion = "1.0.0";
// These attributes and the kopf below satisfy all acceptance rules. The refused cases replace one
// of them or change the elements around them, so the expected message has a clear cause.
constexpr const char* kRoot = R"(AppInfo="TAVIR quantitativ" AppVersion="1.0.0")";
constexpr const char* kKopf = R"(<kopf schnittstellenversion="1.0" objektart="WVA"/>)";

std::string Report(const std::string& rootAttributes, const std::string& children) {
    // The header declares ISO-8859-1 while the string is written out as it stands. The contents
    // used here are plain ASCII, so both agree; other characters would have to be encoded to
    // match.
    return "<?xml version='1.0' encoding='ISO-8859-1'?>\n<quantitative_messdaten " +
           rootAttributes + ">" + children + "</quantitative_messdaten>\n";
}

std::map<std::string, std::string> AttributesOf(const xmlNode* element) {
    // A map makes the comparison independent of the order of attributes in the file and lets an
    // unexpected extra attribute fail the test.
    std::map<std::string, std::string> attributes;
    // Walks the attribute list of libxml2 directly, so the element must not be null.
    for (const xmlAttr* a = element->properties; a; a = a->next) {
        const std::string name(reinterpret_cast<const char*>(a->name));
        attributes[name] = GetAttrText(element, name);
    }
    return attributes;
}

class ReportFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process number and test name together keep test runs going on at the same time out of
        // each other's files.
        folder_ = fs::temp_directory_path() /
                  ("tavir-report-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        fs::remove_all(folder_, ignored);
    }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    // Writes the file, loads it and runs the acceptance rules; the result is their message.
    std::string Open(const std::string& content) {
        const std::string path = PathOf("bericht.quant");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is loaded. Binary mode keeps the carriage returns some contents rely
        // on.
        std::ofstream(path, std::ios::binary) << content;
        std::string message;
        if (!LoadXmlFile(document_, path, message)) {
            // ASSERT macros need a function returning void, so the failure is recorded this way.
            // The returned message is not empty text in disguise: callers compare it with the
            // expected one.
            ADD_FAILURE() << message;
            return message;
        }
        return AcceptReport(document_, kProgramVersion);
    }

    fs::path folder_;
    XmlDocument document_;
};

TEST_F(ReportFileTest, NewReportHoldsExactlyRootAndKopfWithTheirDefaults) {
    std::string message;
    // Starts from a document with other content, so the checks below also show that BuildNewReport
    // leaves nothing of it behind.
    ASSERT_TRUE(LoadXmlResource(document_, "<alt><kopf betreff='x'/><rest/></alt>", 1, message));
    BuildNewReport(document_, "2.3.4");

    const xmlNode* root = document_.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ElementName(root), "quantitative_messdaten");
    EXPECT_EQ(AttributesOf(root),
              (std::map<std::string, std::string>{
                  {"AppInfo", "TAVIR quantitativ"}, {"AppVersion", "2.3.4"}, {"ID", "1"}}));
    const auto children = ChildElements(root);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(ElementName(children[0]), "kopf");
    EXPECT_EQ(AttributesOf(children[0]),
              (std::map<std::string, std::string>{
                  {"schnittstellenversion", "1.0"}, {"objektart", "WVA"}, {"ID", "2"}}));
    EXPECT_TRUE(ChildElements(children[0]).empty());
    // Counts the elements at any depth; root and kopf are the only two.
    EXPECT_EQ(SelectNodes(document_.node(), "//*").size(), 2u);

    const std::string path = PathOf("neu.quant");
    SaveXmlFile(document_, path);
    std::ifstream in(path, std::ios::binary);
    std::string declaration;
    std::getline(in, declaration);
    // The encoding is looked for in the first line of the saved file, since loading it again would
    // hide which one was written.
    EXPECT_TRUE(declaration.starts_with("<?xml ")) << declaration;
    EXPECT_NE(declaration.find("ISO-8859-1"), std::string::npos) << declaration;
}

// Root name, AppInfo and AppVersion come first, then a version that is too new, then the kopf, its
// schnittstellenversion and finally its objektart. Cases with two defects fix this order: version
// 1.1 without a kopf gives 215 and not 202, and a wrong schnittstellenversion without an objektart
// gives 1015 and not 1016.
TEST_F(ReportFileTest, AcceptanceRulesInTheirOrder) {
    const std::string ok = "";
    struct Case {
        const char* name;
        std::string content;
        std::string expected; // empty: accepted
    };
    // With program version 1.0.0 a file of 1.0.9 is accepted and one of 1.1 is not, so the third
    // part does not count. A leading blank does not hide the 2, and the message quotes the value
    // with its blank, while V3 does not read as a newer version. The schnittstellenversion is
    // compared as text, so 1.00 is not 1.0. In the last case AppInfo stands only in a comment and
    // kopf is the root, hence 202.
    const Case cases[] = {
        {"gueltig", Report(kRoot, kKopf), ok},
        {"andere Wurzel",
         "<andere_daten AppInfo=\"TAVIR quantitativ\" AppVersion=\"1.0.0\">" + std::string(kKopf) +
             "</andere_daten>",
         FormatMessage(202)},
        {"AppInfo in anderer Schreibweise",
         Report(R"(AppInfo="TAVIR Quantitativ" AppVersion="1.0.0")", kKopf), FormatMessage(202)},
        {"AppInfo fehlt", Report(R"(AppVersion="1.0.0")", kKopf), FormatMessage(202)},
        {"AppVersion leer", Report(R"(AppInfo="TAVIR quantitativ" AppVersion="")", kKopf),
         FormatMessage(202)},
        {"AppVersion fehlt", Report(R"(AppInfo="TAVIR quantitativ")", kKopf), FormatMessage(202)},
        {"Version 1.0.9", Report(R"(AppInfo="TAVIR quantitativ" AppVersion="1.0.9")", kKopf), ok},
        {"Version 1.1", Report(R"(AppInfo="TAVIR quantitativ" AppVersion="1.1")", kKopf),
         FormatMessage(215, {"1.1", "1.0.0", "1.1"})},
        {"Version 2 mit Leerzeichen",
         Report(R"(AppInfo="TAVIR quantitativ" AppVersion=" 2")", kKopf),
         FormatMessage(215, {" 2", "1.0.0", " 2"})},
        {"Version 0.9", Report(R"(AppInfo="TAVIR quantitativ" AppVersion="0.9")", kKopf), ok},
        {"Version ohne Zahl", Report(R"(AppInfo="TAVIR quantitativ" AppVersion="V3")", kKopf), ok},
        {"zu neue Version ohne kopf", Report(R"(AppInfo="TAVIR quantitativ" AppVersion="1.1")", ""),
         FormatMessage(215, {"1.1", "1.0.0", "1.1"})},
        {"kein kopf", Report(kRoot, ""), FormatMessage(202)},
        {"kopf nicht direkt unter der Wurzel",
         Report(kRoot, "<daten>" + std::string(kKopf) + "</daten>"), FormatMessage(202)},
        {"schnittstellenversion fehlt", Report(kRoot, R"(<kopf objektart="WVA"/>)"),
         FormatMessage(1014)},
        {"schnittstellenversion leer",
         Report(kRoot, R"(<kopf schnittstellenversion="" objektart="WVA"/>)"), FormatMessage(1014)},
        {"schnittstellenversion 1.00",
         Report(kRoot, R"(<kopf schnittstellenversion="1.00" objektart="WVA"/>)"),
         "Der Wert <1.00> für das Attribut <schnittstellenversion> ist ungültig."},
        {"schnittstellenversion falsch und objektart fehlt",
         Report(kRoot, R"(<kopf schnittstellenversion="2.0"/>)"), FormatMessage(1015, {"2.0"})},
        {"objektart fehlt", Report(kRoot, R"(<kopf schnittstellenversion="1.0"/>)"),
         FormatMessage(1016)},
        {"objektart leer", Report(kRoot, R"(<kopf schnittstellenversion="1.0" objektart=""/>)"),
         FormatMessage(1016)},
        {"objektart falsch",
         Report(kRoot, R"(<kopf schnittstellenversion="1.0" objektart="wva"/>)"),
         "Der Wert <wva> für das Attribut <objektart> ist ungültig."},
        {"Schnittstellendatei",
         "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
         "<!--AppInfo=\"TAVIR quantitativ\" AppVersion=\"1.0.0\" Datum=\"01.02.2005 10:00:00\" "
         "-->\n"
         "<kopf schnittstellenversion=\"1.0\" objektart=\"WVA\" absender=\"Werk\" "
         "beginn=\"1.1.2004\" ende=\"31.12.2004\">\r<messstelle kennzahl=\"4110793400001\">\r"
         "<mw zp=\"01.01.2004\" ze=\"J\" wa=\"SUM\" mg=\"Entn/Abl\" e=\"m3\" w=\"12,5\"/>\r"
         "</messstelle>\r</kopf>\n",
         FormatMessage(202)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path and document_ serve all cases, so each load has to replace what the case
        // before left there.
        EXPECT_EQ(Open(c.content), c.expected);
    }
}

// The report root and its kopf are elements without a namespace; a file of another format that
// merely uses the same local names is not a report.
TEST_F(ReportFileTest, RootInANamespaceIsRefused) {
    // The first form uses a default namespace, which kopf inherits, and the second a prefix.
    // libxml2 stores the local name without the prefix, so in both forms the node name alone looks
    // like that of a report. The attributes have no prefix and thus no namespace, which leaves the
    // elements' namespace as the reason for refusal.
    const std::string namespaced[] = {
        "<quantitative_messdaten xmlns=\"urn:fremd\" " + std::string(kRoot) + ">" + kKopf +
            "</quantitative_messdaten>",
        "<f:quantitative_messdaten xmlns:f=\"urn:fremd\" " + std::string(kRoot) + ">" +
            "<f:kopf schnittstellenversion=\"1.0\" objektart=\"WVA\"/></f:quantitative_messdaten>",
    };
    for (const auto& content : namespaced) {
        SCOPED_TRACE(content);
        EXPECT_EQ(Open(content), FormatMessage(202));
    }
}

TEST_F(ReportFileTest, OlderFileTakesTheProgramVersionIntoTheNextSave) {
    ASSERT_EQ(Open(Report(R"(AppInfo="TAVIR quantitativ" AppVersion="0.9")", kKopf)), "");
    // AcceptReport does more than check: on success it replaces the 0.9 in the loaded document
    // with the program's version.
    EXPECT_EQ(GetAttrText(document_.Root(), "AppVersion"), kProgramVersion);

    const std::string path = PathOf("gespeichert.quant");
    SaveXmlFile(document_, path);
    // A separate document makes sure that the version is read from the file and not from memory.
    XmlDocument reloaded;
    std::string message;
    ASSERT_TRUE(LoadXmlFile(reloaded, path, message)) << message;
    EXPECT_EQ(GetAttrText(reloaded.Root(), "AppVersion"), kProgramVersion);
}

TEST_F(ReportFileTest, UnknownAttributesAndElementsSurviveOpenAndSave) {
    // Foreign content is placed at several levels: an attribute each on root, kopf and station,
    // and an element inside the station.
    ASSERT_EQ(Open(Report(std::string(kRoot) + R"( Herkunft="Import")",
                          R"(<kopf schnittstellenversion="1.0" objektart="WVA" zusatz="z">
  <messstelle ID="99" kennzahl="4110793400001" farbe="blau" leer="">
    <notiz text="fremd"/>
  </messstelle>
</kopf>)")),
              "");
    // Both steps change the document on purpose, and neither may touch names it does not know.
    // Numbering starts at the root, so the station goes from 99 to 3 after root and kopf.
    RenumberIds(document_);
    RemoveEmptyAttributes(document_);
    const std::string path = PathOf("gespeichert.quant");
    SaveXmlFile(document_, path);

    XmlDocument reloaded;
    std::string message;
    ASSERT_TRUE(LoadXmlFile(reloaded, path, message)) << message;
    const xmlNode* root = reloaded.Root();
    const xmlNode* kopf = FirstChildElement(root, "kopf");
    const xmlNode* station = FirstChildElement(kopf, "messstelle");
    EXPECT_EQ(GetAttrText(root, "Herkunft"), "Import");
    EXPECT_EQ(GetAttrText(kopf, "zusatz"), "z");
    // The full comparison shows that leer is gone because it was empty, while the equally unknown
    // farbe stays because it has a value.
    EXPECT_EQ(AttributesOf(station),
              (std::map<std::string, std::string>{
                  {"ID", "3"}, {"kennzahl", "4110793400001"}, {"farbe", "blau"}}));
    EXPECT_EQ(GetAttrText(FirstChildElement(station, "notiz"), "text"), "fremd");
}

} // namespace
} // namespace tavir
