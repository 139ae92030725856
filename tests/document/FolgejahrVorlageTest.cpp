/*
 * Checks how a report is turned into the template for the following year. BuildFolgejahrVorlage
 * reads one document and fills another, and returns an empty text on success or the message to
 * show. The header, stations and measuring points are carried over, measured values and totals are
 * dropped, and the year moves on by one, also inside the subject. The tests parse small reports
 * from text and compare the results as attribute maps and lists of child names.
 */
#include "document/FolgejahrVorlage.h"

#include "document/Messages.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tavir {
namespace {

using Attributes = std::map<std::string, std::string>;

// A null element gives an empty map, so a missing kopf shows up as a failed comparison and not as
// a crash.
Attributes AttributesOf(const xmlNode* element) {
    Attributes attributes;
    for (const xmlAttr* a = element ? element->properties : nullptr; a; a = a->next) {
        const std::string name(reinterpret_cast<const char*>(a->name));
        attributes[name] = GetAttrText(element, name);
    }
    return attributes;
}

std::vector<std::string> ChildNames(const xmlNode* element) {
    std::vector<std::string> names;
    for (const xmlNode* child : ChildElements(element)) {
        names.push_back(ElementName(child));
    }
    return names;
}

// Uses EXPECT because ASSERT can only stand in functions that return nothing. After a parse error
// the caller still receives a document, and the offending text is printed with the failure.
XmlDocument Parsed(const std::string& text) {
    XmlDocument document;
    EXPECT_TRUE(LoadXmlBytes(document, text)) << text;
    return document;
}

// The subject always names 2025, whatever year is passed in. The year goes in unescaped, so it
// must not contain quotes or markup.
std::string ReportWithYear(const std::string& jahr) {
    return R"(<quantitative_messdaten AppInfo="TAVIR quantitativ" AppVersion="1.0.0">)"
           R"(<kopf schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr=")" +
           jahr + R"(" betreff="Entnahmen 2025"/></quantitative_messdaten>)";
}

// A report with every kind of value, a measuring point surveyed in its own year and things the
// program does not know.
constexpr const char* kBericht =
    R"(<quantitative_messdaten AppInfo="TAVIR quantitativ" AppVersion="1.0.0" ID="1">)"
    R"(<kopf ID="2" schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr="2025" )"
    R"x(auftraggeber="E" anlass="1m100" empfaenger="Amt" betreff="Entnahmen 2025 (Nr. 20250)" )x"
    R"(objektname="Nord" betreiber="Werk" eigenes="bleibt">)"
    R"(<messstelle ID="3" kennzahl="1131793400001" name="Pegel" wga="WGA" bemerkung="alt">)"
    R"(<monatswerte><mw m="1" mph="210" mg_Wst="4,5"/></monatswerte>)"
    R"(<messpunkte><mp art="0k004" hoehe="210" gem_am="05.05.2000"/>)"
    R"(<mp art="0k012" art_text="Peilrohr" hoehe="211,5" gem_am="01.03.2025"/></messpunkte>)"
    R"(<tageswerte><mw m="1" t="2" mph="210" mg_Wst="4,4"/></tageswerte><notiz text="x"/>)"
    R"(</messstelle>)"
    R"(<messstelle kennzahl="4110793400002" name="Brunnen"><monatswerte><mw m="3" mg_Entn="7"/>)"
    R"(</monatswerte><jahreswerte><mw mg_Entn="7"/></jahreswerte>)"
    R"(<max_tageswerte><mw mg_Entn="1" t="3" m="3"/></max_tageswerte></messstelle>)"
    R"(</kopf></quantitative_messdaten>)";

TEST(FolgejahrVorlageTest, KeepsHeaderStationsAndPointsAndDropsEveryValue) {
    const XmlDocument bericht = Parsed(kBericht);
    // The serialised bytes are taken before building, so the later comparison would reveal even a
    // small change to the source.
    const std::string vorher = XmlFileBytes(bericht);
    XmlDocument vorlage;
    ASSERT_EQ(BuildFolgejahrVorlage(bericht, vorlage), "");
    EXPECT_EQ(XmlFileBytes(bericht), vorher) << "the report itself stays as it is";

    const xmlNode* kopf = FirstChildElement(vorlage.Root(), "kopf");
    // The year occurs twice in the subject but changes once: 2025 becomes 2026, while 20250 is a
    // longer number and stays. The unknown attribute eigenes is carried over, and the ID stays 2,
    // so the template is not renumbered.
    EXPECT_EQ(AttributesOf(kopf), (Attributes{{"ID", "2"},
                                              {"schnittstellenversion", "1.0"},
                                              {"objektart", "WVA"},
                                              {"beobachtungsjahr", "2026"},
                                              {"auftraggeber", "E"},
                                              {"anlass", "1m100"},
                                              {"empfaenger", "Amt"},
                                              {"betreff", "Entnahmen 2026 (Nr. 20250)"},
                                              {"objektname", "Nord"},
                                              {"betreiber", "Werk"},
                                              {"eigenes", "bleibt"}}));
    const std::vector<xmlNode*> stations = ChildElements(kopf);
    ASSERT_EQ(stations.size(), 2u);
    EXPECT_EQ(AttributesOf(stations[0]), (Attributes{{"ID", "3"},
                                                     {"kennzahl", "1131793400001"},
                                                     {"name", "Pegel"},
                                                     {"wga", "WGA"},
                                                     {"bemerkung", "alt"}}));
    // Monthly and daily rows are gone, but the unknown element notiz is still there: what goes is
    // picked by name, and things the program does not know are kept.
    EXPECT_EQ(ChildNames(stations[0]), (std::vector<std::string>{"messpunkte", "notiz"}));
    const std::vector<xmlNode*> points = ChildElements(ChildElements(stations[0])[0]);
    ASSERT_EQ(points.size(), 2u);
    // The survey date stays at 01.03.2025 although it lies in the year of the report. It tells
    // when the point was measured, so it must not move on with the year.
    EXPECT_EQ(AttributesOf(points[1]), (Attributes{{"art", "0k012"},
                                                   {"art_text", "Peilrohr"},
                                                   {"hoehe", "211,5"},
                                                   {"gem_am", "01.03.2025"}}));
    // The second station had no ID and is not given one. With its values and both kinds of totals
    // dropped, it has no children left.
    EXPECT_EQ(AttributesOf(stations[1]),
              (Attributes{{"kennzahl", "4110793400002"}, {"name", "Brunnen"}}));
    EXPECT_TRUE(ChildNames(stations[1]).empty());
}

TEST(FolgejahrVorlageTest, YearThatHasNoNextFourDigitYearRefusesAndLeavesTheTarget) {
    // A missing year has a message of its own; the others name the text that was found. Four
    // digits alone are not enough: 0999 is refused for its leading zero, and 9999 because 10000
    // would have five digits. A blank in front is not trimmed away.
    const struct {
        const char* jahr;
        std::string message;
    } cases[] = {
        {"", FormatMessage(5900)},
        {"25", FormatMessage(5901, {"25"})},
        {"2025a", FormatMessage(5901, {"2025a"})},
        {" 2025", FormatMessage(5901, {" 2025"})},
        {"0999", FormatMessage(5901, {"0999"})},
        {"9999", FormatMessage(5901, {"9999"})},
    };
    for (const auto& c : cases) {
        // The target holds other content beforehand, to show that a refusal leaves it untouched.
        // The caller can therefore go on using its old document after an error.
        XmlDocument vorlage = Parsed("<vorher/>");
        EXPECT_EQ(BuildFolgejahrVorlage(Parsed(ReportWithYear(c.jahr)), vorlage), c.message)
            << c.jahr;
        EXPECT_EQ(ElementName(vorlage.Root()), "vorher");
    }
    XmlDocument vorlage;
    // Counting up carries through all the digits, from 1999 to 2000.
    ASSERT_EQ(BuildFolgejahrVorlage(Parsed(ReportWithYear("1999")), vorlage), "");
    EXPECT_EQ(GetAttrText(FirstChildElement(vorlage.Root(), "kopf"), "beobachtungsjahr"), "2000");
}

TEST(FolgejahrVorlageTest, SubjectTakesTheNewYearWhereTheOldOneStandsAlone) {
    // The year is replaced wherever no digit touches it, so both halves of 2025/2025 change, while
    // 120250 and 20251 do not. A hyphen, a slash or a letter may stand next to it, even one
    // outside ASCII such as ß. Other years stay: in 2024-2025 only the end moves on.
    const struct {
        const char* betreff;
        const char* erwartet;
    } cases[] = {
        {"Jahresbericht 2025", "Jahresbericht 2026"},
        {"2025", "2026"},
        {"2025/2025: Entnahmen", "2026/2026: Entnahmen"},
        {"Zeitraum 2024-2025", "Zeitraum 2024-2026"},
        {"Aktenzeichen 120250, 20251", "Aktenzeichen 120250, 20251"},
        {"Größe für 2025ß", "Größe für 2026ß"},
        {"ohne Jahr", "ohne Jahr"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BetreffFuerJahr(c.betreff, "2025", "2026"), c.erwartet) << c.betreff;
    }
}

} // namespace
} // namespace tavir
