/*
 * Checks how a station is found by its ID and how its object type is derived from its kennzahl.
 * Each test starts with a new report whose root has ID 1 and whose kopf has ID 2, and AddStation
 * appends stations below that kopf. The lookups by ID therefore depend on the order in which
 * elements are added.
 */
#include "document/Messstelle.h"

#include "document/ElementIds.h"
#include "document/ReportFile.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <string>

namespace tavir {
namespace {

class MessstelleTest : public ::testing::Test {
protected:
    void SetUp() override { BuildNewReport(document_, "1.0.0"); }

    xmlNode* Kopf() const { return FirstChildElement(document_.Root(), "kopf"); }
    xmlNode* AddStation(const char* kennzahl) {
        // The first station added to the new report gets ID 3, and later ones count on from there.
        xmlNode* station = AppendElementWithId(Kopf(), "messstelle");
        SetAttr(station, "kennzahl", kennzahl);
        return station;
    }

    XmlDocument document_;
};

TEST_F(MessstelleTest, ObjektartIsTheFirstFourDigitsOfTheKennzahl) {
    struct Case {
        const char* kennzahl;
        int expected;
    };
    // The first four characters are read as a number, and a result below 1000 counts as no type.
    // So 0999 gives 999 and then 0, and -411 gives 0 as well.
    const Case cases[] = {
        {"4110/7934/00001", 4110},
        {"4110793400001", 4110},
        {"1131/7934/00001", 1131},
        {"1000", 1000},
        {"9999793400001", 9999},
        {"", 0},
        {"0999793400001", 0},
        {"0999/7934/00001", 0},
        {"ABCD793400001", 0},
        {"WVA1131", 0},
        {"41a0793400001", 0},  // atoi stops at the letter: 41
        {"411/0793400001", 0}, // cut at the slash: 411
        {"-4110793400001", 0},
        {" 4110793400001", 0}, // the blank is one of the four characters: 411
        {"412", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kennzahl);
        const xmlNode* station = AddStation(c.kennzahl);
        EXPECT_EQ(ObjektartOfMessstelle(station), c.expected);
        // The stations of earlier cases stay in the document, so this also shows that the ID picks
        // the right one among several.
        EXPECT_EQ(ObjektartById(document_, std::stoi(GetAttrText(station, "ID"))), c.expected);
    }
    EXPECT_EQ(ObjektartOfMessstelle(nullptr), 0);
    // A station without any kennzahl behaves like one with an empty value.
    EXPECT_EQ(ObjektartOfMessstelle(AppendElementWithId(Kopf(), "messstelle")), 0);
}

TEST_F(MessstelleTest, FindMessstelleByIdFindsStationsUnderKopfOnly) {
    const xmlNode* station = AddStation("4120793400001");
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(FindMessstelleById(document_, 3), station);
    EXPECT_EQ(ObjektartById(document_, 3), 4120);

    // kopf carries ID 2 but is no station; unknown IDs find nothing.
    EXPECT_EQ(FindMessstelleById(document_, 2), nullptr);
    EXPECT_EQ(FindMessstelleById(document_, 4), nullptr);
    EXPECT_EQ(ObjektartById(document_, 4), 0);
}

TEST_F(MessstelleTest, NonPositiveIdsGiveNoStationEvenWhenOneCarriesThatId) {
    for (const int id : {0, -1}) {
        SCOPED_TRACE(id);
        xmlNode* station = AddStation("4110793400001");
        // The station really carries the ID 0 or -1, so a plain comparison of IDs would find it;
        // the lookup must refuse such numbers regardless.
        SetAttr(station, "ID", std::to_string(id));
        EXPECT_EQ(FindMessstelleById(document_, id), nullptr);
        EXPECT_EQ(ObjektartById(document_, id), 0);
    }
}

} // namespace
} // namespace tavir
