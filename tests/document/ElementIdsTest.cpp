/*
 * Checks how elements get their ID numbers and how empty attributes are dropped. Each test starts
 * from a new report, whose root and kopf already hold 1 and 2, or loads its own text over it. The
 * counter belongs to the document: appending an element draws from it, while renumbering rewrites
 * the IDs and sets it to go on behind the last one.
 */
#include "document/ElementIds.h"

#include "document/ReportFile.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tavir {
namespace {

// Collects the attributes by name, so a comparison does not depend on their order in the element
// and also fails on an attribute too many.
std::map<std::string, std::string> AttributesOf(const xmlNode* element) {
    std::map<std::string, std::string> attributes;
    for (const xmlAttr* a = element->properties; a; a = a->next) {
        const std::string name(reinterpret_cast<const char*>(a->name));
        attributes[name] = GetAttrText(element, name);
    }
    return attributes;
}

// Asks for the attribute itself rather than its text, so an ID that is present but empty would
// still count as one.
bool HasId(const xmlNode* element) {
    return xmlHasProp(element, reinterpret_cast<const xmlChar*>("ID")) != nullptr;
}

class ElementIdsTest : public ::testing::Test {
protected:
    void SetUp() override { BuildNewReport(document_, "1.0.0"); }

    // A failed ASSERT leaves only this helper, not the test that called it; the test would run on
    // with whatever the document then holds.
    void Load(const char* text) {
        std::string message;
        ASSERT_TRUE(LoadXmlResource(document_, text, 1, message)) << message;
    }
    xmlNode* Kopf() const { return FirstChildElement(document_.Root(), "kopf"); }

    XmlDocument document_;
};

TEST_F(ElementIdsTest, NewReportNumbersRootAndKopfAndContinuesWithThree) {
    // Whatever the counter stood at before, a new report starts again.
    for (int i = 0; i < 10; ++i) {
        document_.NextId();
    }
    BuildNewReport(document_, "1.0.0");
    EXPECT_EQ(GetAttrText(document_.Root(), "ID"), "1");
    EXPECT_EQ(GetAttrText(Kopf(), "ID"), "2");

    const xmlNode* first = AppendElementWithId(Kopf(), "messstelle");
    const xmlNode* second = AppendElementWithId(Kopf(), "messstelle");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetAttrText(first, "ID"), "3");
    EXPECT_EQ(GetAttrText(second, "ID"), "4");
    EXPECT_EQ(ChildElements(Kopf()).back(), second);
}

// The IDs read are 7, 7, 500, none, 2 and abc; they become 1 to 6 in the order in which the start
// tags appear. Old values play no part, and an element without an ID, here messpunkte, receives
// one. The counter then gives 7.
TEST_F(ElementIdsTest, RenumberingReplacesDuplicatesAndGapsInDocumentOrder) {
    Load(R"(<quantitative_messdaten ID="7">
  <kopf ID="7">
    <messstelle ID="500"><messpunkte><mp ID="2"/></messpunkte></messstelle>
    <messstelle ID="abc"/>
  </kopf>
</quantitative_messdaten>)");
    RenumberIds(document_);

    const auto elements = SelectNodes(document_.node(), ".//*");
    const std::vector<std::string> names = {
        "quantitative_messdaten", "kopf", "messstelle", "messpunkte", "mp", "messstelle"};
    ASSERT_EQ(elements.size(), names.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ElementName(elements[i]), names[i]);
        EXPECT_EQ(GetAttrText(elements[i], "ID"), std::to_string(i + 1));
    }
    EXPECT_EQ(document_.NextId(), 7);
}

// The station takes 3 and the point 4, because creating the container draws no number. Renumbering
// makes no such exception: the container gets 4 and the point moves on to 5, so an ID remembered
// from before is no longer valid afterwards.
TEST_F(ElementIdsTest, LazyContainerHasNoIdButItsChildDoesAndIsFound) {
    xmlNode* station = AppendElementWithId(Kopf(), "messstelle");
    ASSERT_NE(station, nullptr);
    xmlNode* container = EnsureContainer(station, "messpunkte");
    ASSERT_NE(container, nullptr);
    // A second call returns the existing container instead of adding another.
    EXPECT_EQ(EnsureContainer(station, "messpunkte"), container);
    EXPECT_EQ(ChildElements(station).size(), 1u);

    const xmlNode* point = AppendElementWithId(container, "mp");
    ASSERT_NE(point, nullptr);
    EXPECT_FALSE(HasId(container));
    EXPECT_EQ(GetAttrText(point, "ID"), "4");
    EXPECT_EQ(FindChildById(container, 4), point);

    RenumberIds(document_);
    EXPECT_EQ(GetAttrText(container, "ID"), "4");
    EXPECT_EQ(GetAttrText(point, "ID"), "5");
}

TEST_F(ElementIdsTest, CollisionRefusesTheElementAndTheIdIsNotHandedOutAgain) {
    // A foreign element already carries the ID that the counter would hand out next.
    xmlNode* foreign = AppendElement(Kopf(), "messstelle");
    SetAttr(foreign, "ID", "3");

    // The counter gives 3, which is taken, so nothing is appended and kopf keeps its one child.
    // The number is used up all the same, and the next call succeeds with 4.
    EXPECT_EQ(AppendElementWithId(Kopf(), "messstelle"), nullptr);
    EXPECT_EQ(ChildElements(Kopf()).size(), 1u);

    const xmlNode* next = AppendElementWithId(Kopf(), "messstelle");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(GetAttrText(next, "ID"), "4");

    // Without a parent there is no element either, and kopf still has its two children.
    EXPECT_EQ(AppendElementWithId(nullptr, "messstelle"), nullptr);
    EXPECT_EQ(ChildElements(Kopf()).size(), 2u);
}

// Empty means a text of length zero: the name consisting of one blank stays. Only attributes go;
// an element that loses its last one, like mw, remains in the tree.
TEST_F(ElementIdsTest, RemoveEmptyAttributesKeepsOnlyFilledOnes) {
    Load(R"(<quantitative_messdaten AppInfo="TAVIR quantitativ" leer="">
  <kopf betreff="" objektart="WVA">
    <messstelle name="Brunnen 1">
      <messpunkte><mp art="" hoehe="12,00"/></messpunkte>
      <monatswerte><mw m="" mg_Entn=""/></monatswerte>
    </messstelle>
    <messstelle name=" " bemerkung=""/>
  </kopf>
</quantitative_messdaten>)");
    // Attributes emptied while editing go as well as those read from the file.
    SetAttr(FirstChildElement(Kopf(), "messstelle"), "wga", "");

    RemoveEmptyAttributes(document_);

    using Attributes = std::map<std::string, std::string>;
    struct Case {
        const char* xpath;
        Attributes expected;
    };
    const Case cases[] = {
        {"/quantitative_messdaten", {{"AppInfo", "TAVIR quantitativ"}}},
        {"//kopf", {{"objektart", "WVA"}}},
        {"//messstelle[1]", {{"name", "Brunnen 1"}}},
        {"//mp", {{"hoehe", "12,00"}}},
        {"//monatswerte/mw", {}},
        {"//messstelle[2]", {{"name", " "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xpath);
        const xmlNode* element = SelectSingleNode(document_.node(), c.xpath);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(AttributesOf(element), c.expected);
    }
    // Covers the whole document, including elements that the table does not name.
    EXPECT_TRUE(SelectNodes(document_.node(), "//*[@*='']").empty());
}

} // namespace
} // namespace tavir
