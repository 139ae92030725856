/*
 * Drives an undo journal over a small XML report and compares the serialised document before and
 * after edits are taken back and repeated. A journal is attached to its document on construction,
 * and the free editing functions reach it without being handed it. An UndoGroup on the same
 * document bundles the edits of its lifetime into one step. Most tests edit through the fixture's
 * Step, keep the bytes it returns, and expect Undo and Redo to reproduce them exactly. The rest
 * look at step counts, the saved state, pausing and the limits.
 */
#include "document/UndoJournal.h"

#include "ShippedReference.h"
#include "document/ElementIds.h"
#include "document/StationEdits.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tavir {
namespace {

// Only the first station has points and rows below it, so removing or copying it involves a whole
// subtree. The other two give the moves something to be placed against.
constexpr const char* kReport = R"(<quantitative_messdaten><kopf ID="1" objektname="Nord">
  <messstelle ID="2" kennzahl="4110793400001" name="Brunnen">
    <messpunkte ID="3"><mp ID="4" art="0k000" hoehe="123,45"/></messpunkte>
    <monatswerte ID="5"><mw ID="6" m="3" mg_Entn="1234,5" mph="123,45"/></monatswerte>
  </messstelle>
  <messstelle ID="7" kennzahl="4120793400002" name="Quelle"/>
  <messstelle ID="8" kennzahl="4120793400003" name="Bach"/>
</kopf></quantitative_messdaten>)";

// The document as a save writes it: without empty attributes.
std::string Bytes(XmlDocument& document) {
    // This edits the document itself, not a copy: an attribute set to "" is gone from the tree
    // after the comparison.
    RemoveEmptyAttributes(document);
    xmlChar* text = nullptr;
    int size = 0;
    xmlDocDumpMemory(document.get(), &text, &size);
    // libxml2 leaves freeing the buffer to the caller. The owner is in place before the string is
    // built, so a failed allocation there does not leak it.
    const XmlCharPtr owned(text);
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

class UndoJournalTest : public ::testing::Test {
public: // the actions of the table below reach the fixture through a reference
    void SetUp() override {
        std::string message;
        // The journal already exists at this point, because members are constructed before SetUp
        // runs. The tests expect loading to leave no step behind.
        ASSERT_TRUE(LoadXmlResource(data_, kReport, 0, message)) << message;
        // Borrowed from data_ and kept for the whole test, which works because no test removes the
        // kopf element.
        kopf_ = SelectSingleNode(data_.node(), "//kopf");
    }
    // Searches anew on each call, so a position such as messstelle[3] means the order at that
    // moment.
    xmlNode* Node(const char* xpath) const { return SelectSingleNode(data_.node(), xpath); }
    // Runs the action as one step and gives the document as it is afterwards.
    std::string Step(const std::function<void()>& action) {
        UndoGroup group(data_);
        action();
        // The result is built before the destructor of the group runs, so the clean-up in Bytes
        // still falls inside the step.
        return Bytes(data_);
    }

    XmlDocument data_;
    xmlNode* kopf_ = nullptr;
    // Has to stay below data_: it is constructed from the document and must be destroyed before
    // it.
    UndoJournal journal_{data_};
};

struct Action {
    const char* name;
    std::function<void(UndoJournalTest&)> run;
};

// The last Undo of a row brings the report back for the next one. Without it, the row that removes
// the first station would leave no monatswerte for the last row.
TEST_F(UndoJournalTest, EveryEditOperationIsUndoneAndRedoneToTheSameBytes) {
    const Action actions[] = {
        {"new attribute", [](auto& t) { SetAttr(t.Node("//mp"), "bemerkung", "neu"); }},
        {"changed attribute", [](auto& t) { SetAttr(t.Node("//mw"), "mg_Entn", "99"); }},
        {"emptied attribute", [](auto& t) { SetAttr(t.Node("//mw"), "mg_Entn", ""); }},
        {"removed attribute", [](auto& t) { RemoveAttr(t.Node("//mw"), "m"); }},
        {"appended element",
         [](auto& t) { SetAttr(AppendElement(t.Node("//monatswerte"), "mw"), "m", "4"); }},
        {"copied station", [](auto& t) { CopyMessstelle(t.Node("//messstelle")); }},
        {"station moved up",
         [](auto& t) { MoveElementBefore(t.Node("//messstelle[3]"), t.Node("//messstelle[2]")); }},
        {"station moved to the top",
         [](auto& t) { MoveElementBefore(t.Node("//messstelle[3]"), t.Node("//messstelle[1]")); }},
        {"removed last station", [](auto& t) { RemoveElement(t.Node("//messstelle[3]")); }},
        {"removed station with rows", [](auto& t) { RemoveElement(t.Node("//messstelle[1]")); }},
        {"new object kind",
         [](auto& t) {
             // Several changes that must come back as one step: the number is replaced first, then
             // the station is adapted to 4120, the first four digits of the new number.
             SetAttr(t.Node("//messstelle"), "kennzahl", "4120793400001");
             AdaptToObjektart(t.Node("//messstelle"), ShippedReference(), 4120);
         }},
        {"removed, then appended where it was",
         [](auto& t) {
             // The report has a single mw, so the new one stands exactly where the old one was.
             // Undo must drop the new one and bring back the old one with its attributes.
             RemoveElement(t.Node("//mw"));
             AppendElement(t.Node("//monatswerte"), "mw");
         }},
    };
    for (const Action& action : actions) {
        SCOPED_TRACE(action.name);
        journal_.Reset();
        const std::string before = Bytes(data_);
        const std::string after = Step([&] { action.run(*this); });
        // A row whose edit changes nothing would make the comparisons below pass without proving
        // anything.
        ASSERT_NE(after, before);
        // The second round starts from what the first undo and redo left, so it catches a journal
        // that works only once.
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(journal_.Undo());
            EXPECT_EQ(Bytes(data_), before);
            ASSERT_TRUE(journal_.Redo());
            EXPECT_EQ(Bytes(data_), after);
        }
        ASSERT_TRUE(journal_.Undo());
    }
}

TEST_F(UndoJournalTest, StepsGoBackAndForthOneUserActionAtATime) {
    const std::string start = Bytes(data_);
    const std::string first = Step([&] {
        SetAttr(kopf_, "objektname", "Süd");
        {
            UndoGroup nested(data_); // merges into the open step
            RemoveElement(Node("//messstelle[2]"));
        }
    });
    {
        // The attribute already holds this value, so the group ends empty and must not count.
        // Otherwise the count below would be 5.
        UndoGroup nothingChanged(data_);
        SetAttr(kopf_, "objektname", "Süd");
    }
    const std::string second = Step([&] { CopyMessstelle(Node("//messstelle")); });
    // Changes outside any group form one step, ended by the next group.
    SetAttr(kopf_, "betreiber", "A");
    SetAttr(kopf_, "betreff", "B");
    const std::string third = Bytes(data_);
    { UndoGroup ends(data_); }
    SetAttr(kopf_, "betreff", "C");
    const std::string fourth = Bytes(data_);

    // The four are: the renaming with its nested removal, the copy, A together with B, and C
    // alone.
    EXPECT_EQ(journal_.StepCount(), 4U);
    const std::string expected[] = {third, second, first, start};
    for (const std::string& state : expected) {
        ASSERT_TRUE(journal_.Undo());
        EXPECT_EQ(Bytes(data_), state);
    }
    EXPECT_FALSE(journal_.Undo());
    ASSERT_TRUE(journal_.Redo());
    ASSERT_TRUE(journal_.Redo());
    EXPECT_EQ(Bytes(data_), second);

    // A new change drops what could be redone, with the elements the dropped steps kept.
    Step([&] { SetAttr(kopf_, "anlass", "x"); });
    EXPECT_FALSE(journal_.Redo());
    ASSERT_TRUE(journal_.Undo());
    EXPECT_EQ(Bytes(data_), second);
}

TEST_F(UndoJournalTest, AStepIsUndoneLastChangeFirstAndRedoneFirstChangeFirst) {
    const std::string start = Bytes(data_);
    // Changes within one step that build on each other: only the right order gets back.
    const std::string end = Step([&] {
        SetAttr(kopf_, "objektname", "A");
        // Undone in the wrong order, A would go back to "Nord" and then B to "A", leaving "A"
        // behind.
        SetAttr(kopf_, "objektname", "B");
        xmlNode* station = AppendElement(kopf_, "messstelle");
        SetAttr(station, "name", "Neu");
        MoveElementBefore(station, Node("//messstelle[1]"));
        SetAttr(station, "name", "Neuer");
        // Chosen by name, because the moved station has shifted the positions: Bach is now the
        // fourth.
        RemoveElement(Node("//messstelle[@name='Bach']"));
    });
    ASSERT_TRUE(journal_.Undo());
    EXPECT_EQ(Bytes(data_), start);
    ASSERT_TRUE(journal_.Redo());
    EXPECT_EQ(Bytes(data_), end);
    EXPECT_EQ(GetAttrText(kopf_, "objektname"), "B");
}

TEST_F(UndoJournalTest, NoUndoWhileAGroupIsOpen) {
    Step([&] { SetAttr(kopf_, "objektname", "Süd"); });
    // One finished step is waiting, so only the open group can be the reason for the refusal.
    UndoGroup open(data_);
    EXPECT_FALSE(journal_.Undo());
}

TEST_F(UndoJournalTest, UndoAfterAFailedOperationRestoresTheReportBeforeIt) {
    const std::string before = Bytes(data_);
    EXPECT_THROW(Step([&] {
                     RemoveElement(Node("//messstelle[1]"));
                     SetAttr(kopf_, "objektname", "halb");
                     // The unclosed bracket is no valid XPath and throws. Unwinding closes the
                     // group in Step, so the two edits before it still form a step.
                     SelectNodes(kopf_, "messstelle[");
                 }),
                 XmlError);
    ASSERT_TRUE(journal_.Undo());
    EXPECT_EQ(Bytes(data_), before);
}

TEST_F(UndoJournalTest, SavedStateFollowsThePlaceInTheHistory) {
    EXPECT_TRUE(journal_.IsAtSavedState());
    Step([&] { SetAttr(kopf_, "objektname", "A"); });
    EXPECT_FALSE(journal_.IsAtSavedState());
    journal_.MarkSaved();
    Step([&] { SetAttr(kopf_, "objektname", "B"); });
    EXPECT_FALSE(journal_.IsAtSavedState());
    journal_.Undo();
    EXPECT_TRUE(journal_.IsAtSavedState());
    journal_.Undo();
    EXPECT_FALSE(journal_.IsAtSavedState());
    journal_.Redo();
    EXPECT_TRUE(journal_.IsAtSavedState());

    // Once the saved state can no longer be reached, nothing but a save makes it unchanged.
    journal_.Undo();
    // C takes the place of the redoable A, which was the saved state. The Undo below leads to the
    // start, which differs from what was saved.
    Step([&] { SetAttr(kopf_, "objektname", "C"); });
    journal_.Undo();
    EXPECT_FALSE(journal_.IsAtSavedState());
}

TEST_F(UndoJournalTest, RecordsOnlyItsOwnDocumentAndNotWhilePaused) {
    XmlDocument other;
    std::string message;
    ASSERT_TRUE(LoadXmlResource(other, kReport, 0, message)) << message;
    // The group is opened on data_, but the edit goes to the other document, so the group stays
    // empty.
    Step([&] { RemoveElement(SelectSingleNode(other.node(), "//messstelle")); });
    {
        UndoPause pause(journal_);
        Step([&] { SetAttr(kopf_, "objektname", "ungezählt"); });
    }
    EXPECT_EQ(journal_.StepCount(), 0U);
    // The paused edit did change the report, yet the journal still counts as saved: it judges by
    // its history, not by content.
    EXPECT_TRUE(journal_.IsAtSavedState());
}

TEST(UndoJournalLimitTest, OldestStepsGoBeyondTheLimitsAndTheStateBelowStaysReachable) {
    XmlDocument data;
    std::string message;
    ASSERT_TRUE(LoadXmlResource(data, kReport, 0, message)) << message;
    UndoJournal journal(data, UndoLimits{.maxSteps = 3});
    xmlNode* kopf = SelectSingleNode(data.node(), "//kopf");
    std::string states[6];
    states[0] = Bytes(data);
    for (int step = 1; step <= 5; ++step) {
        UndoGroup group(data);
        SetAttr(kopf, "objektname", std::to_string(step));
        AppendElement(kopf, "messstelle");
        // One station is added and one removed per step, so the number of stations stays at three
        // and there is something to remove in each step.
        RemoveElement(FirstChildElement(kopf, "messstelle"));
        states[step] = Bytes(data);
    }
    EXPECT_EQ(journal.StepCount(), 3U);
    // With three of five steps kept, Undo leads from state 5 to 4, 3 and 2. States 0 and 1 lie
    // below the dropped steps.
    for (int step = 4; step >= 2; --step) {
        ASSERT_TRUE(journal.Undo());
        EXPECT_EQ(Bytes(data), states[step]);
    }
    EXPECT_FALSE(journal.Undo());

    // A byte bound that one removed station exceeds keeps only the newest step.
    UndoJournal small(data, UndoLimits{.maxBytes = 1});
    for (int step = 0; step < 2; ++step) {
        UndoGroup group(data);
        RemoveElement(FirstChildElement(kopf, "messstelle"));
    }
    // The newest step stays although it alone exceeds the bound, so the last action can still be
    // undone.
    EXPECT_EQ(small.StepCount(), 1U);
    EXPECT_GT(small.EstimatedBytes(), 0U);
}

} // namespace
} // namespace tavir
