/*
 * Checks how a station is cut down to a new object kind and how it is copied. The fixture parses a
 * small report before each test and keeps a pointer to its station, which lives in the parsed
 * document's tree. The kind tests compare the attribute names left on the rows, taking the rules
 * from the shipped reference, and the copy test walks the whole document to see that no ID occurs
 * twice.
 */
#include "document/StationEdits.h"

#include "ShippedReference.h"
#include "document/ElementIds.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tavir {
namespace {

// A station of kind 4110 with a measuring point, a month, a day and annual values.
constexpr const char* kReport = R"(<quantitative_messdaten><kopf>
  <messstelle ID="2" kennzahl="4110793400001" name="Brunnen" unbekannt="bleibt">
    <messpunkte ID="3"><mp ID="4" art="0k000" hoehe="123,45"/></messpunkte>
    <monatswerte ID="5"><mw ID="6" m="3" mg_Entn="1234,5" mph="123,45" mg_WiR="4,5" mg_WT="9"/></monatswerte>
    <tageswerte ID="7"><mw ID="8" m="3" t="5" mg_Entn="40" mg_WiR="4,4"/></tageswerte>
    <jahreswerte><mw mg_Entn="15000"/></jahreswerte>
    <notiz/>
  </messstelle></kopf></quantitative_messdaten>)";

class StationEditsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string message;
        ASSERT_TRUE(LoadXmlResource(data_, kReport, 0, message)) << message;
        station_ = SelectSingleNode(data_.node(), "//messstelle");
    }
    // Joins the attribute names in document order, each followed by a space, so a row with ID and
    // m gives "ID m ". The path has to match an element, because its attributes are read straight
    // away.
    std::string Attributes(const char* xpath) const {
        std::string text;
        for (const xmlAttr* a = SelectSingleNode(station_, xpath)->properties; a; a = a->next) {
            text += std::string(reinterpret_cast<const char*>(a->name)) + " ";
        }
        return text;
    }

    XmlDocument data_;
    xmlNode* station_ = nullptr;
};

TEST(StationCodeTest, ObjectKindOfATypedCodeHasNoRange) {
    // At most the first four characters count, and reading stops at the first one that is no
    // digit: "12345" gives 1234, "41a0" gives 41, "abc" gives 0.
    const std::pair<const char*, int> cases[] = {
        {"4110/7934/00001", 4110},
        {"4110793400001", 4110},
        {"12345", 1234},
        {"0999", 999},
        {"411/0793400001", 411},
        {"", 0},
        {"abc", 0},
        {"41a0", 41},
    };
    for (const auto& [code, kind] : cases) {
        EXPECT_EQ(ObjektartOfTypedCode(code), kind) << code;
    }
}

TEST_F(StationEditsTest, NewKindKeepsOnlyWhatAppliesToIt) {
    EXPECT_TRUE(UsesMesspunkte(ShippedReference(), 4110));
    EXPECT_TRUE(UsesMesspunkte(ShippedReference(), 1131));
    EXPECT_FALSE(UsesMesspunkte(ShippedReference(), 1230));

    AdaptToObjektart(station_, ShippedReference(), 1230);
    EXPECT_EQ(FirstChildElement(station_, "messpunkte"), nullptr);
    EXPECT_EQ(Attributes("monatswerte/mw"), "ID m mg_Entn mg_WT ");
    EXPECT_EQ(Attributes("tageswerte/mw"), "ID m t mg_Entn ");
    EXPECT_EQ(Attributes("jahreswerte/mw"), "mg_Entn ");
    // The station's own attributes stay, even unbekannt, and so does the notiz element below.
    EXPECT_EQ(Attributes("."), "ID kennzahl name unbekannt ");
    EXPECT_NE(FirstChildElement(station_, "notiz"), nullptr);
}

TEST_F(StationEditsTest, KindThatUsesMeasuringPointsKeepsThem) {
    AdaptToObjektart(station_, ShippedReference(), 1131);
    EXPECT_NE(FirstChildElement(station_, "messpunkte"), nullptr);
    EXPECT_EQ(Attributes("monatswerte/mw"), "ID m mph ");
}

TEST_F(StationEditsTest, CopyGetsFreshIdsOnEveryElement) {
    // The report gives no ID to its root, kopf, jahreswerte or notiz, so everything is numbered
    // first and the check for empty IDs can cover those elements as well.
    RenumberIds(data_);
    xmlNode* copy = CopyMessstelle(station_);
    EXPECT_EQ(copy->parent, station_->parent);
    EXPECT_EQ(ChildElements(station_->parent).back(), copy);

    std::set<std::string> ids;
    for (const xmlNode* element : SelectNodes(data_.node(), "//*")) {
        const std::string id = GetAttrText(element, "ID");
        EXPECT_FALSE(id.empty()) << ElementName(element);
        EXPECT_TRUE(ids.insert(id).second) << "ID " << id << " twice";
    }
    EXPECT_EQ(GetAttrText(copy, "kennzahl"), "4110793400001");
    EXPECT_EQ(GetAttrText(SelectSingleNode(copy, "monatswerte/mw"), "mg_Entn"), "1234,5");
}

} // namespace
} // namespace tavir
