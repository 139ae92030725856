/*
 * Runs the node lookups against a small list whose codes include apostrophes, quotes and an empty
 * value. The fixture parses the list afresh for each test, which then queries it by XPath with
 * bound variables or by direct child lookups. Elements are told apart by their ID, so an expected
 * result is an ID text, a count or a null pointer. One test also installs its own libxml2 error
 * handler to compare exception texts.
 */
#include "document/XmlNodes.h"

#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"

#include <gtest/gtest.h>

#include <libxml/xmlerror.h>

#include <string>

namespace tavir {
namespace {

// Codes with apostrophes and quotes are the values that used to break queries built as text.
constexpr const char* kListe = R"(<liste>
  <Z ID="1" Code="B" Text="Behörde"/>
  <Z ID="2" Code="O'Brien" Text="Apostroph"/>
  <Z ID="3" Code="a'b&quot;c" Text="beide Anführungszeichen"/>
  <Z ID="4" Code="" Text=""/>
  <gruppe ID="5"><Z ID="6" Code="tief" Text="Enkel"/></gruppe>
  <Z ID="7" Code="B" Text="zweites B"/>
</liste>
)";

class XmlNodesTest : public ::testing::Test {
protected:
    // A fatal assertion in SetUp makes GoogleTest skip the test body, so no test runs on a list
    // that failed to load.
    void SetUp() override {
        std::string message;
        ASSERT_TRUE(LoadXmlResource(document_, kListe, 1, message)) << message;
    }

    xmlNode* Root() const { return document_.Root(); }
    std::string IdOf(const xmlNode* node) const { return GetAttrText(node, "ID"); }

    XmlDocument document_;
};

TEST_F(XmlNodesTest, GetAttrTextReadsEmptyHandleAbsentAndEmptyAttributesAsEmptyText) {
    const xmlNode* first = FindChildById(Root(), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetAttrText(nullptr, "Code"), "");
    EXPECT_EQ(GetAttrText(first, "fehlt"), "");
    // Element 4 has Code present but empty, while "fehlt" above is absent. Both read as "", so a
    // caller of GetAttrText cannot tell the two apart.
    EXPECT_EQ(GetAttrText(FindChildById(Root(), 4), "Code"), "");
    EXPECT_EQ(GetAttrText(document_.node(), "Code"), "");
    EXPECT_EQ(GetAttrText(first, "Text"), "Behörde");
}

TEST_F(XmlNodesTest, BoundVariablesMatchValuesWithApostrophesAndQuotes) {
    struct Case {
        const char* code;
        const char* expectedId; // nullptr: no match
    };
    // Pasted into the query text, the last value would give [@Code='B' or '1'='1'], which is true
    // for every Z. Bound as $code it stays one plain string that no element has.
    const Case cases[] = {
        {"O'Brien", "2"},
        {"a'b\"c", "3"},
        {"'", nullptr},
        {"B' or '1'='1", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto nodes = SelectNodes(Root(), "./Z[@Code=$code]", {{"code", c.code}});
        // Fatal on purpose, because front() on an empty result is undefined.
        ASSERT_EQ(nodes.size(), c.expectedId ? 1u : 0u);
        if (c.expectedId) {
            EXPECT_EQ(IdOf(nodes.front()), c.expectedId);
        }
    }
}

TEST_F(XmlNodesTest, SelectionIsRelativeToTheContextAndInDocumentOrder) {
    const auto both = SelectNodes(document_.node(), "//Z[@Code=$code]", {{"code", "B"}});
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(IdOf(both[0]), "1");
    EXPECT_EQ(IdOf(both[1]), "7");
    EXPECT_EQ(IdOf(SelectSingleNode(Root(), "./Z[@Code=$code]", {{"code", "B"}})), "1");

    xmlNode* gruppe = FindChildById(Root(), 5);
    // The path starts at the group, so it yields its one Z; from the root the same path yields the
    // five others.
    const auto inGroup = SelectNodes(gruppe, "./Z");
    ASSERT_EQ(inGroup.size(), 1u);
    EXPECT_EQ(IdOf(inGroup.front()), "6");

    EXPECT_TRUE(SelectNodes(nullptr, "./Z").empty());
    EXPECT_EQ(SelectSingleNode(Root(), "./Z[@Code='nirgends']"), nullptr);
}

TEST_F(XmlNodesTest, MalformedExpressionThrowsXmlErrorWithTheLibraryText) {
    // "./Z[@Code=$unbekannt]" parses and fails only when evaluated, because the variable is not
    // bound; the others are already refused as syntax.
    const char* const expressions[] = {"./Z[", "//@@", "count(", "./Z[@Code=$unbekannt]", ""};
    for (const char* xpath : expressions) {
        SCOPED_TRACE(xpath);
        std::string reported;
        // What libxml2 itself reports, to compare with the text of the exception.
        const xmlStructuredErrorFunc collect = [](void* context, auto* error) {
            *static_cast<std::string*>(context) = error && error->message ? error->message : "";
        };
        xmlSetStructuredErrorFunc(&reported, collect);
        std::string thrown;
        try {
            SelectNodes(Root(), xpath);
        } catch (const XmlError& error) {
            thrown = error.what();
        }
        // The handler still points to the local reported, which dies with this loop pass, so it
        // has to be removed here.
        xmlSetStructuredErrorFunc(nullptr, nullptr);

        // The exception text carries no line end, so the one in the library's message is cut
        // before comparing.
        while (!reported.empty() && (reported.back() == '\n' || reported.back() == ' ')) {
            reported.pop_back();
        }
        // If nothing was thrown and nothing reported, the two empty texts would compare equal;
        // this check catches that.
        EXPECT_FALSE(thrown.empty());
        EXPECT_EQ(thrown, reported);
        EXPECT_THROW(SelectSingleNode(Root(), xpath), XmlError);
    }
    // A failed query leaves nothing behind that spoils the next one.
    EXPECT_EQ(SelectNodes(Root(), "./Z").size(), 5u);
}

TEST_F(XmlNodesTest, FindChildByIdLooksAtDirectChildrenOnly) {
    EXPECT_EQ(IdOf(FindChildById(Root(), 7)), "7");
    EXPECT_EQ(FindChildById(Root(), 6), nullptr);
    EXPECT_EQ(IdOf(FindChildById(FindChildById(Root(), 5), 6)), "6");
    EXPECT_EQ(FindChildById(Root(), 99), nullptr);
    EXPECT_EQ(FindChildById(nullptr, 1), nullptr);
}

TEST_F(XmlNodesTest, FindChildByAttrFindsTheFirstChildWithThatValue) {
    struct Case {
        const char* name;
        const char* value;
        const char* expectedId; // nullptr: none
    };
    // "B" also occurs on element 7, but the first child wins. "Enkel" belongs to a grandchild and
    // "b" differs in case, so neither is found.
    const Case cases[] = {
        {"Code", "B", "1"},
        {"Code", "O'Brien", "2"},
        {"Code", "a'b\"c", "3"},
        // An empty value matches an attribute that is present and empty, not an absent one.
        {"Code", "", "4"},
        {"Text", "Enkel", nullptr},
        {"Code", "b", nullptr},
        {"fehlt", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        const xmlNode* found = FindChildByAttr(Root(), c.name, c.value);
        if (c.expectedId) {
            EXPECT_EQ(IdOf(found), c.expectedId);
        } else {
            EXPECT_EQ(found, nullptr);
        }
    }
    EXPECT_EQ(FindChildByAttr(nullptr, "Code", "B"), nullptr);
}

} // namespace
} // namespace tavir
