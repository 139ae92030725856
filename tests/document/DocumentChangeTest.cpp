/*
 * Checks that a document tells its listeners about each edit, each undone edit and the replacement
 * of the whole tree. A small listener turns every change it receives into a line of text, and the
 * test compares these lines in order. It is registered only after loading, so the lines start with
 * the first edit.
 */
#include "document/DocumentChange.h"

#include "document/Report.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavir {
namespace {

// Writes down each change as "kind element[.attribute] in parent".
class Recorder : public DocumentListener {
public:
    void OnDocumentChanged(const DocumentChange& change) override {
        // Indexed by the numeric value of change.kind, so the order of these words must follow the
        // enum's; a reordered or longer enum needs the same change here.
        static const char* const kinds[] = {"attribute", "inserted", "removed", "moved",
                                            "replaced"};
        std::string line = kinds[static_cast<int>(change.kind)];
        // A change without an element or parent gives the bare kind, as in "replaced".
        if (change.element) {
            line += " " + ElementName(change.element);
        }
        if (!change.attribute.empty()) {
            line += "." + std::string(change.attribute);
        }
        if (change.parent) {
            line += " in " + ElementName(change.parent);
        }
        changes.push_back(line);
    }
    std::vector<std::string> changes;
};

TEST(DocumentChangeTest, EveryChangeIsAnnouncedOnceAfterItIsMade) {
    Report report;
    XmlDocument& data = report.Document();
    std::string message;
    ASSERT_TRUE(LoadXmlResource(data, "<q><kopf><messstelle name=\"A\"/></kopf></q>", 0, message));
    Recorder recorder;
    data.AddListener(&recorder);
    xmlNode* kopf = SelectSingleNode(data.node(), "//kopf");
    xmlNode* first = SelectSingleNode(data.node(), "//messstelle");
    {
        // The block ends the group before Undo runs, so that a single Undo call takes back all
        // four changes.
        UndoGroup step(&report.Journal());
        SetAttr(first, "name", "B");
        SetAttr(first, "name", "B");   // no change
        RemoveAttr(first, "kennzahl"); // none either
        xmlNode* second = AppendElement(kopf, "messstelle");
        MoveElementBefore(second, first);
        RemoveElement(first);
    }
    EXPECT_EQ(recorder.changes,
              (std::vector<std::string>{"attribute messstelle.name in kopf",
                                        "inserted messstelle in kopf", "moved messstelle in kopf",
                                        "removed messstelle in kopf"}));
    recorder.changes.clear();
    // Undo works backwards and announces the opposite of each step: the removal returns as
    // "inserted", the first insertion as "removed".
    report.Journal().Undo();
    EXPECT_EQ(recorder.changes,
              (std::vector<std::string>{"inserted messstelle in kopf", "moved messstelle in kopf",
                                        "removed messstelle in kopf",
                                        "attribute messstelle.name in kopf"}));
    recorder.changes.clear();
    report.Journal().Reset();
    // Emptying the document is announced as one change, not one per element.
    data.Clear();
    data.RemoveListener(&recorder);
    SetAttr(data.Root(), "x", "1");
    EXPECT_EQ(recorder.changes, std::vector<std::string>{"replaced"});
}

} // namespace
} // namespace tavir
