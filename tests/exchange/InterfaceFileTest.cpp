// The interface file against hand-written golden files, one folder per case under
// tests/data/exchange: export/<case>/input.quant (+ parameter.txt) -> expected.wve,
// nach-quant/<case>/input.wve -> expected.quant.

#include "exchange/InterfaceFile.h"
#include "../document/ShippedReference.h"
#include "ExchangeFixture.h"
#include "document/XmlError.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

namespace tavir {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExportTime = "01.02.2024 10:11:12";

std::vector<fs::path> CaseFolders(const char* kind) {
    std::vector<fs::path> folders;
    for (const auto& entry :
         fs::directory_iterator(fs::path(TAVIR_SOURCE_DIR) / "tests/data/exchange" / kind)) {
        folders.push_back(entry.path());
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

bool MitTageswerten(const fs::path& folder) {
    return ReadBytes(folder / "parameter.txt").find("p_ExportAll=1") != std::string::npos;
}

TEST(InterfaceFileTest, ExportWritesTheExpectedFile) {
    const auto cases = CaseFolders("export");
    ASSERT_FALSE(cases.empty());
    for (const auto& folder : cases) {
        SCOPED_TRACE(folder.filename().string());
        XmlDocument data;
        LoadFile(data, folder / "input.quant");
        ScratchFolder scratch;
        const fs::path target = scratch / "ziel.wve";
        ExportInterfaceFile(data, ShippedReference(), MitTageswerten(folder), kExportTime, target);
        EXPECT_EQ(ReadBytes(target), ReadBytes(folder / "expected.wve"));
    }
}

TEST(InterfaceFileTest, ConversionBackGivesTheExpectedReport) {
    const auto cases = CaseFolders("nach-quant");
    ASSERT_FALSE(cases.empty());
    for (const auto& folder : cases) {
        SCOPED_TRACE(folder.filename().string());
        XmlDocument interfaceFile;
        LoadFile(interfaceFile, folder / "input.wve");
        ASSERT_TRUE(IsInterfaceFile(interfaceFile));
        XmlDocument report;
        report.Replace(ConvertInterfaceFile(interfaceFile, ShippedReference()));
        ScratchFolder scratch;
        SaveXmlFile(report, scratch / "ziel.quant");
        EXPECT_EQ(ReadBytes(scratch / "ziel.quant"), ReadBytes(folder / "expected.quant"));
    }
}

std::string Attributes(const xmlNode* element, const std::set<std::string>& left) {
    std::set<std::string> texts;
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        const std::string name = reinterpret_cast<const char*>(attribute->name);
        if (!left.contains(name)) {
            texts.insert(name + "=" + GetAttrText(element, name));
        }
    }
    std::string joined;
    for (const auto& text : texts) {
        joined += " " + text;
    }
    return joined;
}

bool HasValue(const xmlNode* mw) {
    return SelectSingleNode(const_cast<xmlNode*>(mw),
                            "@*[starts-with(name(), 'mg_') and string(.) != '']") != nullptr;
}

// What an interface file carries of a report, in a form that ignores order and IDs: the header,
// and of every station with values its measuring points and its rows with values.
std::multiset<std::string> ExportedContent(const XmlDocument& report) {
    std::multiset<std::string> content;
    xmlNode* kopf = SelectSingleNode(report.node(), "/quantitative_messdaten/kopf");
    content.insert("kopf" + Attributes(kopf, {"ID", "absender"}));
    for (xmlNode* station : SelectNodes(kopf, "messstelle")) {
        std::multiset<std::string> rows;
        for (xmlNode* mw : SelectNodes(station, "*/mw")) {
            if (HasValue(mw)) {
                rows.insert(ElementName(mw->parent) + Attributes(mw, {"ID"}));
            }
        }
        if (rows.empty()) {
            continue;
        }
        const std::string prefix = GetAttrText(station, "kennzahl") + " ";
        content.insert(prefix + "messstelle" + Attributes(station, {"ID"}));
        for (xmlNode* mp : SelectNodes(station, "messpunkte/mp")) {
            content.insert(prefix + "mp" + Attributes(mp, {"ID"}));
        }
        for (const auto& row : rows) {
            content.insert(prefix + row);
        }
    }
    return content;
}

// The editor stores a blank as the maximum of a day without value; it is no value to export.
TEST(InterfaceFileTest, BlankMaximumIsNotExported) {
    XmlDocument data;
    LoadText(data, R"(<quantitative_messdaten><kopf beobachtungsjahr="2024">
        <messstelle kennzahl="4110793400001" name="Brunnen">
          <monatswerte><mw m="1" mg_Entn="5"/></monatswerte>
          <max_tageswerte><mw t="3" m="2" mg_Entn="  "/></max_tageswerte>
        </messstelle></kopf></quantitative_messdaten>)");
    ScratchFolder scratch;
    ExportInterfaceFile(data, ShippedReference(), false, kExportTime, scratch / "ziel.wve");
    XmlDocument exported;
    LoadFile(exported, scratch / "ziel.wve");
    EXPECT_FALSE(SelectNodes(exported.node(), "//*[@w]").empty()) << "the monthly value is there";
    for (const xmlNode* value : SelectNodes(exported.node(), "//*[@w]")) {
        EXPECT_NE(GetAttrText(value, "w").find_first_not_of(' '), std::string::npos);
    }
}

// One line per element, broken by a real line feed: the file reads as lines in an editor; a
// carriage return inside a value stays a character reference.
TEST(InterfaceFileTest, ExportWritesOneLinePerElement) {
    XmlDocument data;
    LoadText(data, R"(<quantitative_messdaten><kopf beobachtungsjahr="2024">
        <messstelle kennzahl="4110793400001" name="Brunnen&#13;1">
          <monatswerte><mw m="1" mg_Entn="5"/><mw m="2" mg_Entn="6"/></monatswerte>
        </messstelle></kopf></quantitative_messdaten>)");
    ScratchFolder scratch;
    ExportInterfaceFile(data, ShippedReference(), false, kExportTime, scratch / "ziel.wve");
    const std::string bytes = ReadBytes(scratch / "ziel.wve");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 8) << bytes;
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    EXPECT_NE(bytes.find("Brunnen&#13;1"), std::string::npos);
}

// The check reads the first header and reports stations anywhere else; a second header is not
// written, as it would make a file of two root elements.
TEST(InterfaceFileTest, ExportWritesTheFirstHeaderOnly) {
    XmlDocument data;
    LoadText(data, R"(<quantitative_messdaten><kopf beobachtungsjahr="2024">
        <messstelle kennzahl="4110793400001"><monatswerte><mw m="1" mg_Entn="5"/></monatswerte>
        </messstelle></kopf><kopf betreiber="zweiter"/></quantitative_messdaten>)");
    ScratchFolder scratch;
    ExportInterfaceFile(data, ShippedReference(), false, kExportTime, scratch / "ziel.wve");
    XmlDocument exported;
    LoadFile(exported, scratch / "ziel.wve");
    EXPECT_EQ(SelectNodes(exported.node(), "/kopf/messstelle/mw").size(), 1u);
    EXPECT_EQ(ReadBytes(scratch / "ziel.wve").find("zweiter"), std::string::npos);
}

// What the export writes, the way back reads: a file beyond the limit of an interface file is not
// written, whether the values alone are too many (a height copied onto each of them) or the
// whole file is one byte too long. The target keeps what it had.
TEST(InterfaceFileTest, ExportStopsBeforeTheFileWouldExceedTheLimit) {
    std::string werte;
    for (int tag = 1; tag <= 28; ++tag) {
        werte += R"(<mw m="2" t=")" + std::to_string(tag) + R"(" mg_Entn="1" mg_X="2" mph=")" +
                 std::string(200, '7') + R"("/>)";
    }
    XmlDocument data;
    LoadText(data, R"(<quantitative_messdaten><kopf beobachtungsjahr="2024">)"
                   R"(<messstelle kennzahl="4110793400001"><tageswerte>)" +
                       werte +
                       "</tageswerte></messstelle></kopf>"
                       "</quantitative_messdaten>");
    ScratchFolder scratch;
    ExportInterfaceFile(data, ShippedReference(), true, kExportTime, scratch / "ganz.wve");
    const std::uintmax_t size = std::filesystem::file_size(scratch / "ganz.wve");
    ASSERT_GT(size, 56u * 200u);

    const std::pair<const char*, std::uintmax_t> limits[] = {
        {"the values alone", 50u * 200u}, {"one byte more than allowed", size - 1}};
    for (const auto& [what, limit] : limits) {
        SCOPED_TRACE(what);
        const fs::path target = scratch / "ziel.wve";
        std::ofstream(target) << "alt";
        try {
            ExportInterfaceFile(data, ShippedReference(), true, kExportTime, target, limit);
            ADD_FAILURE() << "exported";
        } catch (const XmlError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Die Schnittstellendatei würde größer als 0 MB und ließe sich nicht wieder "
                      "einlesen. Es wurde nichts exportiert.");
        }
        EXPECT_EQ(ReadBytes(target), "alt");
    }
    ExportInterfaceFile(data, ShippedReference(), true, kExportTime, scratch / "genau.wve", size);
    EXPECT_EQ(ReadBytes(scratch / "genau.wve"), ReadBytes(scratch / "ganz.wve"));
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch / ""), fs::directory_iterator()), 3)
        << "no file is left behind";
}

// The header gains three attributes on the way out and the comment holds the root's: neither may
// grow beyond what the way back's parser reads.
TEST(InterfaceFileTest, ExportWritesNothingTheWayBackWouldRefuse) {
    const auto report = [](int kopfAttribute, const std::string& wurzel) {
        std::string kopf = R"(beobachtungsjahr="2024")";
        for (int i = 1; i < kopfAttribute; ++i) {
            kopf += " a" + std::to_string(i) + "=\"1\"";
        }
        return "<quantitative_messdaten " + wurzel + "><kopf " + kopf +
               R"(><messstelle kennzahl="4110793400001"><monatswerte><mw m="1" mg_Entn="5"/>)"
               "</monatswerte></messstelle></kopf></quantitative_messdaten>";
    };
    std::string euros;
    for (int i = 0; i < 1'500'000; ++i) {
        euros += "\xE2\x82\xAC"; // read back as "&#8364;"
    }
    const struct {
        const char* name;
        std::string text;
        const char* refusal; // none: written and read back
    } cases[] = {
        {"a header of 998 attributes", report(998, {}), nullptr},
        {"a header of 999 attributes", report(999, {}),
         "Der Kopf der Schnittstellendatei trüge mehr als 1000 Attribute; sie ließe sich nicht "
         "wieder einlesen. Es wurde nichts exportiert."},
        {"a root of long attributes", report(1, "a=\"" + euros + "\""),
         "Die Attribute des Wurzelelements ergäben in der Schnittstellendatei einen Kommentar von "
         "mehr als 10000000 Zeichen; sie ließe sich nicht wieder einlesen. Es wurde nichts "
         "exportiert."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument data;
        LoadText(data, c.text);
        ScratchFolder scratch;
        const fs::path target = scratch / "ziel.wve";
        try {
            ExportInterfaceFile(data, ShippedReference(), false, kExportTime, target);
            EXPECT_EQ(c.refusal, nullptr);
            XmlDocument back;
            LoadFile(back, target);
        } catch (const XmlError& error) {
            EXPECT_EQ(std::string(error.what()), c.refusal ? c.refusal : "");
            EXPECT_FALSE(fs::exists(target));
        }
    }
}

// One row per day of a station, however its date is written; a date that is no date is one
// group of its own. Many values on one day cost no more than many days.
TEST(InterfaceFileTest, ValuesOfOneDayComeBackOnOneRow) {
    std::string values;
    for (const char* zp : {"5.3.2004", "05.03.2004", " 5.03.2004", "x", "6.3.2004"}) {
        values += std::string(R"(<mw ze="T" wa="EW" mg="WiR" w="1" zp=")") + zp + R"("/>)";
    }
    values += R"(<mw ze="T" wa="EW" mg="Entn/Abl" w="7" zp="05.3.2004"/>)";
    for (int i = 0; i < 20000; ++i) {
        values += R"(<mw ze="T" wa="EW" mg="WiR" w="2" zp="07.03.2004"/>)";
    }
    XmlDocument interfaceFile;
    LoadText(interfaceFile, R"(<kopf beginn="1.1.2004"><messstelle kennzahl="4110793400001">)" +
                                values + "</messstelle></kopf>");
    XmlDocument report;
    report.Replace(ConvertInterfaceFile(interfaceFile, ShippedReference()));
    std::vector<std::string> rows;
    for (const xmlNode* mw : SelectNodes(report.node(), "//tageswerte/mw")) {
        rows.push_back(Attributes(mw, {}));
    }
    EXPECT_EQ(rows,
              (std::vector<std::string>{" m=NaN mg_WiR=1 t=NaN", " m=3 mg_Entn=7 mg_WiR=1 t=5",
                                        " m=3 mg_WiR=1 t=6", " m=3 mg_WiR=2 t=7"}));
}

// Only reports the check lets through come back as they went: "sonderfaelle" holds values and
// days it would refuse.
TEST(InterfaceFileTest, RoundTripKeepsTheValues) {
    for (const char* name : {"mit-tageswerten", "ohne-tageswerte"}) {
        SCOPED_TRACE(name);
        const fs::path folder = fs::path(TAVIR_SOURCE_DIR) / "tests/data/exchange/export" / name;
        XmlDocument data;
        LoadFile(data, folder / "input.quant");
        ScratchFolder scratch;
        ExportInterfaceFile(data, ShippedReference(), true, kExportTime, scratch / "ziel.wve");
        XmlDocument interfaceFile;
        LoadFile(interfaceFile, scratch / "ziel.wve");
        XmlDocument back;
        back.Replace(ConvertInterfaceFile(interfaceFile, ShippedReference()));
        EXPECT_EQ(ExportedContent(back), ExportedContent(data));
    }
}

} // namespace
} // namespace tavir
