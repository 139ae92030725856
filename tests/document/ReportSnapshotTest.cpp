/*
 * Checks copies of a report that are taken as a list of pieces, so that a later copy can reuse the
 * pieces that did not change. The test takes one copy, changes the document, takes a second and
 * counts the pieces both share. It then joins the pieces and reads the result back like a file, to
 * see that the changes, the untouched parts and the comment are all there.
 */
#include "document/ReportSnapshot.h"

#include "document/FileLimits.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <string>

namespace tavir {
namespace {

// Reads the bytes with the same loader as a real report, so a badly joined copy fails here and not
// only in the comparison of values.
std::string Reread(const std::string& bytes, const char* xpath, const char* attribute) {
    XmlDocument copy;
    std::string message;
    EXPECT_TRUE(LoadXmlResource(copy, bytes, 0, message)) << message;
    return GetAttrText(SelectSingleNode(copy.node(), xpath), attribute);
}

TEST(ReportSnapshotTest, ACopyHoldsTheReportAndSerializesOnlyWhatChanged) {
    XmlDocument data;
    std::string message;
    ASSERT_TRUE(LoadXmlResource(data, R"(<quantitative_messdaten AppVersion="1.0.0">
        <kopf beobachtungsjahr="2004"><messstelle ID="1" name="Nord"/>
        <messstelle ID="2" name="Süd"><monatswerte><mw m="3" mg_Entn="5"/></monatswerte>
        </messstelle><!-- bleibt --></kopf></quantitative_messdaten>)",
                                0, message))
        << message;
    ReportSnapshot snapshot(data);
    EXPECT_TRUE(snapshot.Prepare(std::chrono::seconds(1)));
    const ReportSnapshot::Pieces before = snapshot.Take();

    SetAttr(SelectSingleNode(data.node(), "//mw"), "mg_Entn", "7 €");
    SetAttr(SelectSingleNode(data.node(), "//kopf"), "auftraggeber", "Amt");
    const ReportSnapshot::Pieces after = snapshot.Take();
    // The loop below compares piece by piece at the same position and would read past the end of
    // before if after were longer.
    ASSERT_EQ(after.size(), before.size());
    int same = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        same += after[i] == before[i] ? 1 : 0;
    }
    // Nord and the line breaks stay; the frame with kopf, Süd and the comment are new.
    EXPECT_EQ(same, static_cast<int>(after.size()) - 4);

    const std::string bytes = ReportSnapshot::Join(after);
    EXPECT_NO_THROW(RefuseUnreadableReport(bytes));
    EXPECT_EQ(Reread(bytes, "//mw", "mg_Entn"), "7 €");
    // XPath counts from 1, so this is the second station.
    EXPECT_EQ(Reread(bytes, "//messstelle[2]", "name"), "Süd");
    EXPECT_EQ(Reread(bytes, "//kopf", "auftraggeber"), "Amt");
    EXPECT_NE(bytes.find("<!-- bleibt -->"), std::string::npos);

    // With Nord gone, Süd moves up to the first place; the next Take must no longer deliver the
    // piece kept for Nord.
    RemoveElement(SelectSingleNode(data.node(), "//messstelle[1]"));
    EXPECT_EQ(Reread(ReportSnapshot::Join(snapshot.Take()), "//messstelle[1]", "name"), "Süd");
}

} // namespace
} // namespace tavir
