#pragma once

#include <libxml/tree.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavir {

class XmlDocument;

// The oldest steps go when there are more than maxSteps, or when the journal holds more than
// maxBytes (an estimate of its records and of the removed elements it keeps alive); the
// newest step always stays.
struct UndoLimits {
    std::size_t maxSteps = 1000;
    std::size_t maxBytes = std::size_t{64} << 20;
};

// The undo history of one document. While it lives, the edit operations of the write point
// (XmlNodes.h) record into it every change they make to that document; a document without a
// journal records nothing.
//
// Each recorded change keeps what it takes to undo and redo it; an element removed from the
// document stays alive, detached and owned by the journal, so undo puts the same node back in
// its old place. The changes of one user action form one step: the owner opens a group around
// the action (UndoGroup); nested groups merge, and a group that changed nothing is no step.
// Changes made while no group is open join one step that ends when the next group opens or an
// undo runs. A new step drops the steps that could be redone.
//
// The document must outlive the journal's nodes: Reset() before its content is replaced.
class UndoJournal {
public:
    // What an undo or redo touched: the element, still in the document, nearest to the change,
    // and the attribute when the change was to one.
    struct Place {
        xmlNode* element = nullptr;
        std::string attribute;
        // When the step took an element out of the document: a copy of it with its attributes
        // as the user saw it, kept by the journal until the next undo or redo.
        const xmlNode* removed = nullptr;
    };

    // The document has one journal at a time.
    explicit UndoJournal(XmlDocument& document, UndoLimits limits = {});
    ~UndoJournal();
    UndoJournal(const UndoJournal&) = delete;
    UndoJournal& operator=(const UndoJournal&) = delete;

    // The journal recording for the node's document, or nullptr.
    static UndoJournal* For(const xmlNode* node);

    const XmlDocument& Document() const { return document_; }

    void BeginGroup();
    void EndGroup();

    // Undoes or redoes the last step; nullopt when there is none or a group is still open.
    std::optional<Place> Undo();
    std::optional<Place> Redo();

    // Drops the whole history; the state now is the saved one.
    void Reset();
    // The document as it is now is the saved one; undo and redo back to it count as unchanged.
    void MarkSaved();
    bool IsAtSavedState() const;
    // No state of the history is the saved one: a report restored from a recovery copy.
    void MarkUnsaved();

    // While paused (counted, for nesting), nothing is recorded: a new or opened report.
    void Pause() { ++paused_; }
    void Resume() { --paused_; }

    std::size_t StepCount() const { return undo_.size() + redo_.size(); }
    std::size_t EstimatedBytes() const { return bytes_; }

    // Called by the edit operations only, after their change. before/after: nullopt for an
    // absent attribute; next: the name of the attribute that followed it before the change.
    // An element's position is its parent and its next sibling (nullptr parent: outside the
    // document).
    struct Position {
        xmlNode* parent = nullptr;
        xmlNode* next = nullptr;
    };
    void RecordAttribute(xmlNode* element, const char* name, std::optional<std::string> before,
                         std::optional<std::string> after, std::string next);
    void RecordRelink(xmlNode* element, Position from, Position to);

private:
    struct Change {
        xmlNode* element = nullptr;
        // An attribute change (name set) or a relink of the element.
        std::string attribute;
        std::optional<std::string> before;
        std::optional<std::string> after;
        // The attribute that followed it, where it goes back when it has to be created anew
        // (also after a save dropped it for being empty): the saved bytes stay the same.
        std::string nextAttribute;
        Position from;
        Position to;
        std::size_t bytes = 0;
    };
    struct Step {
        unsigned long long serial = 0;
        std::vector<Change> changes;
        std::size_t bytes = 0;
    };
    enum class Direction { Back, Forward };

    bool Records(const xmlNode* node) const;
    void Record(Change change);
    void DropStep(Step& step, bool done);
    void DropOldest();
    // Makes the change (or takes it back) and tells the document's listeners.
    void Apply(const Change& change, Direction direction);
    static Place PlaceOf(const Change& change, Direction direction);
    std::optional<Place> Move(std::deque<Step>& from, std::deque<Step>& to, Direction direction);
    unsigned long long State() const;

    XmlDocument& document_;
    UndoLimits limits_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    std::size_t bytes_ = 0;
    int depth_ = 0;
    int paused_ = 0;
    // Whether the newest step still takes changes: the group open now, or changes outside any.
    bool stepOpen_ = false;
    unsigned long long nextSerial_ = 1;
    struct NodeFree {
        void operator()(xmlNode* node) const { xmlFreeNode(node); }
    };
    std::unique_ptr<xmlNode, NodeFree> removedAsSeen_;
    // The state below the oldest step kept: 0 at the start of the history.
    unsigned long long baseSerial_ = 0;
    unsigned long long savedSerial_ = 0;
};

// Groups the changes made while it lives into one step of the document's journal, if any.
class UndoGroup {
public:
    explicit UndoGroup(const XmlDocument& document);
    explicit UndoGroup(UndoJournal* journal) : journal_(journal) {
        if (journal_) {
            journal_->BeginGroup();
        }
    }
    ~UndoGroup() {
        if (journal_) {
            journal_->EndGroup();
        }
    }
    UndoGroup(const UndoGroup&) = delete;
    UndoGroup& operator=(const UndoGroup&) = delete;

private:
    UndoJournal* journal_;
};

// No recording while it lives.
class UndoPause {
public:
    explicit UndoPause(UndoJournal& journal) : journal_(journal) { journal_.Pause(); }
    ~UndoPause() { journal_.Resume(); }
    UndoPause(const UndoPause&) = delete;
    UndoPause& operator=(const UndoPause&) = delete;

private:
    UndoJournal& journal_;
};

} // namespace tavir
