/*
 * Checks the queries on the reference data against the real resource file: quantities per object
 * type, their limits and labels, and the code lists. The file is parsed once per suite into a
 * shared document, which the tests reach only through a const reference. Expected values are
 * written out in tables, so a changed row in the resource shows up here as well as a changed
 * query.
 */
#include "document/ReferenceData.h"

#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tavir {
namespace {

// Holds each quantity key used in the table of object types below, so the cross-check there also
// covers the keys that must not apply.
const char* const kAllKeys[] = {"mg_Entn", "mg_Abl", "mg_QS",   "mg_WT",    "mph",
                                "mg_WiR",  "mg_Wst", "mg_Wabg", "mg_WabgQF"};

class ReferenceDataTest : public ::testing::Test {
protected:
    // The embedded text is the file's bytes; it is read once for all cases.
    static void SetUpTestSuite() {
        // Binary mode passes the bytes on untouched, so the parser itself deals with the encoding
        // declared in the file. If the file cannot be opened, the text is simply empty.
        std::ifstream in(TAVIR_SOURCE_DIR "/resources/InitDaten.xml", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        reference_ = new XmlDocument;
        loaded_ = LoadXmlResource(*reference_, bytes, 143, loadMessage_);
    }
    static void TearDownTestSuite() {
        delete reference_;
        reference_ = nullptr;
    }
    // The result of the shared load is kept and asserted here, so each test stops with the load
    // message before its body uses the document.
    void SetUp() override { ASSERT_TRUE(loaded_) << loadMessage_; }

    static const XmlDocument& Reference() { return *reference_; }
    static std::vector<std::string> Attrs(const std::vector<xmlNode*>& rows) {
        std::vector<std::string> keys;
        for (const xmlNode* row : rows) {
            // The order of the rows is kept, so comparing the lists also checks the reference
            // order.
            keys.push_back(GetAttrText(row, "Attr"));
        }
        return keys;
    }

    // Owned by the suite: allocated in SetUpTestSuite, deleted in TearDownTestSuite and valid for
    // the tests in between.
    static inline XmlDocument* reference_ = nullptr;
    static inline bool loaded_ = false;
    static inline std::string loadMessage_;
};

TEST_F(ReferenceDataTest, QuantitiesPerObjektartInReferenceOrder) {
    struct Case {
        int objektart;
        std::vector<std::string> keys;
    };
    // The object type has to match as a whole: 4111 has no quantities although 4110 has five.
    const Case cases[] = {
        {4110, {"mg_Entn", "mph", "mg_WiR", "mg_Wabg", "mg_WabgQF"}},
        {1131, {"mph", "mg_Wst"}},
        {1230, {"mg_Entn", "mg_QS", "mg_WT"}},
        {4120, {"mg_Abl", "mg_QS", "mg_WT"}},
        {4130, {"mg_Entn"}},
        {4111, {}},
        {1000, {}},
        {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objektart);
        EXPECT_EQ(Attrs(MessgroessenOfObjektart(Reference(), c.objektart)), c.keys);
        for (const char* key : kAllKeys) {
            SCOPED_TRACE(key);
            const bool listed = std::find(c.keys.begin(), c.keys.end(), key) != c.keys.end();
            // MessgroesseApplies must agree with the list in both directions, true for each key in
            // it and false for the rest of kAllKeys.
            EXPECT_EQ(MessgroesseApplies(Reference(), key, c.objektart), listed);
        }
    }
    EXPECT_FALSE(MessgroesseApplies(Reference(), "mg_Unbekannt", 4110));
}

TEST_F(ReferenceDataTest, WithdrawalQuantityAndItsAnnualLabels) {
    struct Case {
        int objektart;
        const char* key; // nullptr: none
        const char* annualLabel;
        const char* maxDailyLabel;
    };
    // Only 4120 uses mg_Abl; the other types with such a quantity use mg_Entn. The labels follow
    // the quantity, not the type, which is why three rows share the same pair.
    const Case cases[] = {
        {4120, "mg_Abl", "Jahresableitung (m³/a)", "Max. Tagesableitung (m³/d)"},
        {4110, "mg_Entn", "Jahresentnahme (m³/a)", "Max. Tagesentnahme (m³/d)"},
        {1230, "mg_Entn", "Jahresentnahme (m³/a)", "Max. Tagesentnahme (m³/d)"},
        {4130, "mg_Entn", "Jahresentnahme (m³/a)", "Max. Tagesentnahme (m³/d)"},
        {1131, nullptr, "", ""},
        {0, nullptr, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objektart);
        const xmlNode* quantity = EntnahmeMessgroesse(Reference(), c.objektart);
        EXPECT_EQ(GetAttrText(quantity, "Attr"), c.key ? c.key : "");
        // A missing quantity and a row with an empty Attr would both read as empty text, so the
        // null pointer is compared separately. The label calls below accept that null pointer and
        // give empty text.
        EXPECT_EQ(quantity == nullptr, c.key == nullptr);
        EXPECT_EQ(AnnualValueLabel(quantity, "jahreswerte"), c.annualLabel);
        EXPECT_EQ(AnnualValueLabel(quantity, "max_tageswerte"), c.maxDailyLabel);
    }
    // The quantity exists but is no withdrawal, so it has no annual label.
    EXPECT_EQ(AnnualValueLabel(FindMessgroesse(Reference(), "mg_QS"), "jahreswerte"), "");
}

TEST_F(ReferenceDataTest, MessgroesseLimits) {
    struct Case {
        const char* key;
        const char* extraInfo;
        double minimum;
        double maximum;
        int precision;
        int width;
    };
    // Width is the length of the longest bound as text, with sign and separator: 999999999.99
    // takes 12 characters, -99.99 takes 6 and -9999.99 takes 8. A combination without limits gives
    // zeros throughout, as for mg_Entn with jahreswerte, although that pair does have a label.
    const Case cases[] = {
        {"mg_Entn", "", 0, 999999999.99, 2, 12},
        {"mg_Entn", "max_tageswerte", 0, 999999999.99, 2, 12},
        {"mg_Abl", "max_tageswerte", 0, 999999999.99, 2, 12},
        {"mg_QS", "", 0, 9999.99, 2, 7},
        {"mg_QS", "max_tageswerte", 0, 0, 0, 0},
        {"mg_Entn", "jahreswerte", 0, 0, 0, 0},
        {"mg_WT", "", -99.99, 99.99, 2, 6},
        {"mph", "", 0, 9999.99, 2, 7},
        {"mg_WiR", "", -9999.99, 9999.99, 2, 8},
        {"mg_Wst", "", -9999.99, 9999.99, 2, 8},
        {"mg_Unbekannt", "", 0, 0, 0, 0},
        {"", "", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.extraInfo);
        const MessgroesseLimits limits = GetMessgroesseLimits(Reference(), c.key, c.extraInfo);
        EXPECT_DOUBLE_EQ(limits.minimum, c.minimum);
        EXPECT_DOUBLE_EQ(limits.maximum, c.maximum);
        EXPECT_EQ(limits.precision, c.precision);
        EXPECT_EQ(limits.width, c.width);
    }
}

TEST_F(ReferenceDataTest, EighteenRecipientsWithSevenDigitCodes) {
    const auto rows = ReferenceRows(Reference(), "Empfaenger");
    ASSERT_EQ(rows.size(), 18u);
    for (const xmlNode* row : rows) {
        const std::string code = GetAttrText(row, "Code");
        SCOPED_TRACE(code);
        // The length is needed next to the digit check, because all_of is also true for an empty
        // code.
        EXPECT_EQ(code.size(), 7u);
        EXPECT_TRUE(std::all_of(code.begin(), code.end(),
                                [](unsigned char c) { return c >= '0' && c <= '9'; }));
        EXPECT_FALSE(GetAttrText(row, "Text").empty());
    }
}

TEST_F(ReferenceDataTest, TwelveMonthsWithTextAndKurzname) {
    struct Month {
        const char* text;
        const char* kurzname;
    };
    const Month months[] = {{"Januar", "Jan"},  {"Februar", "Feb"},  {"März", "Mrz"},
                            {"April", "Apr"},   {"Mai", "Mai"},      {"Juni", "Jun"},
                            {"Juli", "Jul"},    {"August", "Aug"},   {"September", "Sep"},
                            {"Oktober", "Okt"}, {"November", "Nov"}, {"Dezember", "Dez"}};
    const auto rows = ReferenceRows(Reference(), "Monat");
    // This must be fatal, since the loop indexes months by the row number.
    ASSERT_EQ(rows.size(), std::size(months));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        // Codes count from 1 without a leading zero, so the row with index 0 has the code 1.
        EXPECT_EQ(GetAttrText(rows[i], "Code"), std::to_string(i + 1));
        EXPECT_EQ(GetAttrText(rows[i], "Text"), months[i].text);
        EXPECT_EQ(GetAttrText(rows[i], "Kurzname"), months[i].kurzname);
    }
}

TEST_F(ReferenceDataTest, CodeListRowsByCodeWithTextsInUtf8) {
    struct Case {
        const char* list;
        const char* code;
        const char* text; // nullptr: no such row
    };
    // Codes are case-sensitive, so b finds nothing where B does. An unknown list gives no row
    // instead of an error.
    const Case cases[] = {
        {"Auftraggeber", "B", "Behörde"},
        {"Auftraggeber", "E", "Betreiber/WV-Unternehmen"},
        {"Auftraggeber", "b", nullptr},
        {"Anlass", "1m101", "Allgemein"},
        {"Anlass", "1m100", "Eigenüberwachung (EÜ)"},
        {"Messpunktart", "0k000", "Rohroberkante"},
        {"Messpunktart", "0k004", "Geländehöhe"},
        {"Messpunktart", "0k012", "Sonstiges"},
        {"Messpunktart", "0k013", nullptr},
        {"Unbekannt", "B", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.code);
        const xmlNode* row = FindReferenceRow(Reference(), c.list, c.code);
        EXPECT_EQ(row == nullptr, c.text == nullptr);
        EXPECT_EQ(GetAttrText(row, "Text"), c.text ? c.text : "");
    }
    // The codes from 0k000 to 0k012 make 13 rows, which is why 0k013 finds nothing above.
    EXPECT_EQ(ReferenceRows(Reference(), "Messpunktart").size(), 13u);
    EXPECT_EQ(GetAttrText(FindMessgroesse(Reference(), "mg_WT"), "Text"), "Wassertemperatur (°C)");
}

} // namespace
} // namespace tavir
