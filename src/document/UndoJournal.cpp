/*
 * Keeps a document's changes as steps in two stacks and replays them on the libxml2 tree. The
 * Record functions turn an edit into a Change, which joins the open step on the undo stack or
 * starts a new one. Undo and Redo share Move, which applies the top step and hands it to the other
 * stack. Which stack a step lies on also decides which detached elements the journal has to free.
 * Serial numbers of the steps tell whether the document is back at its saved state.
 */
#include "document/UndoJournal.h"

#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlNodes.h"

#include <limits>
#include <vector>

namespace tavir {
namespace {

const xmlChar* Utf8(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// What a removed element keeps alive: its nodes, attributes and texts. Names live in the
// document's dictionary and cost nothing more.
std::size_t SubtreeBytes(const xmlNode* node) {
    // An attribute counts as two nodes because libxml2 keeps its value in a separate text node
    // below it.
    std::size_t bytes = sizeof(xmlNode);
    for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
        bytes += sizeof(xmlAttr) + sizeof(xmlNode);
        if (attribute->children && attribute->children->content) {
            bytes += xmlStrlen(attribute->children->content) + 1;
        }
    }
    for (const xmlNode* child = node->children; child; child = child->next) {
        bytes += SubtreeBytes(child);
    }
    return bytes;
}

// A text shorter than the string object is taken to be stored inside it, which sizeof(Change)
// already covers, so it counts as 0.
std::size_t TextBytes(const std::optional<std::string>& text) {
    return text && text->size() >= sizeof(std::string) ? text->capacity() + 1 : 0;
}

// Moves the attribute before the other one, when the element has it.
void PlaceAttributeBefore(xmlNode* element, xmlAttr* attribute, const std::string& next) {
    // When the former follower is gone too, the attribute stays at the end, where xmlSetProp put
    // it.
    xmlAttr* following = next.empty() ? nullptr : xmlHasProp(element, Utf8(next.c_str()));
    if (!following || following == attribute) {
        return;
    }
    (attribute->prev ? attribute->prev->next : element->properties) = attribute->next;
    // An element points only to its first attribute, so taking out the last one needs no other
    // link changed.
    if (attribute->next) {
        attribute->next->prev = attribute->prev;
    }
    attribute->next = following;
    attribute->prev = following->prev;
    (following->prev ? following->prev->next : element->properties) = attribute;
    following->prev = attribute;
}

void SetAttribute(xmlNode* element, const std::string& name,
                  const std::optional<std::string>& value, const std::string& next) {
    if (!value) {
        xmlUnsetProp(element, Utf8(name.c_str()));
        return;
    }
    // Has to be asked before xmlSetProp, which creates a missing attribute. One that already
    // exists keeps its place and is not moved.
    const bool created = !xmlHasProp(element, Utf8(name.c_str()));
    xmlAttr* attribute = xmlSetProp(element, Utf8(name.c_str()), Utf8(value->c_str()));
    if (!attribute) {
        ThrowLastXmlError("Das Attribut konnte nicht gesetzt werden.");
    }
    if (created) {
        PlaceAttributeBefore(element, attribute, next);
    }
}

// Without a parent the element just stays detached. Otherwise position.next must already be back
// in the tree under that parent; without a next sibling the element becomes the last child.
void LinkAt(xmlNode* element, UndoJournal::Position position) {
    xmlUnlinkNode(element);
    if (!position.parent) {
        return;
    }
    const xmlNode* linked = position.next ? xmlAddPrevSibling(position.next, element)
                                          : xmlAddChild(position.parent, element);
    if (!linked) {
        ThrowLastXmlError("Das Element konnte nicht wieder eingefügt werden.");
    }
}

} // namespace

UndoJournal::UndoJournal(XmlDocument& document, UndoLimits limits)
    : document_(document), limits_(limits) {
    document_.SetJournal(this);
}

// Another journal may have been set on the document since, and that one must stay registered.
// Reset then frees the detached elements, which the document no longer reaches.
UndoJournal::~UndoJournal() {
    if (document_.Journal() == this) {
        document_.SetJournal(nullptr);
    }
    Reset();
}

UndoJournal* UndoJournal::For(const xmlNode* node) {
    const XmlDocument* document = XmlDocument::Of(node);
    UndoJournal* journal = document ? document->Journal() : nullptr;
    return journal && journal->Records(node) ? journal : nullptr;
}

UndoGroup::UndoGroup(const XmlDocument& document) : UndoGroup(document.Journal()) {}

bool UndoJournal::Records(const xmlNode* node) const {
    return paused_ == 0 && node && node->doc == document_.get();
}

// Only the outermost group closes the step before it. The new step is not created here but by the
// first change recorded, so an empty group leaves the redo steps alone.
void UndoJournal::BeginGroup() {
    if (depth_++ == 0) {
        stepOpen_ = false;
    }
}

void UndoJournal::EndGroup() {
    if (--depth_ == 0) {
        stepOpen_ = false;
    }
}

void UndoJournal::RecordAttribute(xmlNode* element, const char* name,
                                  std::optional<std::string> before,
                                  std::optional<std::string> after, std::string next) {
    Change change;
    change.element = element;
    change.attribute = name;
    change.nextAttribute = std::move(next);
    // Measured before the texts are moved into the change, since a moved-from string would no
    // longer show its size.
    change.bytes = sizeof(Change) + TextBytes(before) + TextBytes(after) +
                   (change.attribute.size() >= sizeof(std::string) ? change.attribute.size() : 0);
    change.before = std::move(before);
    change.after = std::move(after);
    Record(std::move(change));
}

void UndoJournal::RecordRelink(xmlNode* element, Position from, Position to) {
    // A removed element is kept alive by the journal from now on.
    const std::size_t kept = to.parent ? 0 : SubtreeBytes(element);
    Change change;
    change.element = element;
    change.from = from;
    change.to = to;
    change.bytes = sizeof(Change) + kept;
    Record(std::move(change));
}

void UndoJournal::Record(Change change) {
    // A new change starts from the current state, so the undone steps no longer fit it. Dropping
    // them as not done frees the elements they had added.
    if (!stepOpen_) {
        for (Step& step : redo_) {
            DropStep(step, false);
        }
        redo_.clear();
        undo_.emplace_back().serial = nextSerial_++;
        stepOpen_ = true;
    }
    Step& step = undo_.back();
    step.bytes += change.bytes;
    bytes_ += change.bytes;
    step.changes.push_back(std::move(change));
    DropOldest();
}

void UndoJournal::DropOldest() {
    // With maxSteps at 1000, the 1001st step pushes out the first. Its serial becomes the base, so
    // undoing all that is left still ends in a state that can be recognised as the saved one.
    while (undo_.size() > 1 && (undo_.size() > limits_.maxSteps || bytes_ > limits_.maxBytes)) {
        baseSerial_ = undo_.front().serial;
        DropStep(undo_.front(), true);
        undo_.pop_front();
    }
}

void UndoJournal::DropStep(Step& step, bool done) {
    // An element is the journal's while the change holding it leaves it outside the document:
    // removed by a step that is done, or added by a step that is undone.
    for (const Change& change : step.changes) {
        // An empty attribute name marks a relink. A move has a parent on both sides, so it frees
        // nothing whichever way the step is dropped.
        if (change.attribute.empty() && !(done ? change.to.parent : change.from.parent)) {
            xmlFreeNode(change.element);
        }
    }
    bytes_ -= step.bytes;
    step.changes.clear();
}

// Open groups and pauses keep their counts, so their ends still match. The step must be closed,
// though, because Record would otherwise append to the back of an empty stack.
void UndoJournal::Reset() {
    for (Step& step : undo_) {
        DropStep(step, true);
    }
    for (Step& step : redo_) {
        DropStep(step, false);
    }
    undo_.clear();
    redo_.clear();
    removedAsSeen_.reset();
    stepOpen_ = false;
    // A fresh serial for both makes the present state the saved one and keeps it distinct from the
    // states of the dropped history.
    baseSerial_ = savedSerial_ = nextSerial_++;
}

// Changes the tree through libxml2 directly instead of the recording edit operations, so a replay
// does not become a new step.
void UndoJournal::Apply(const Change& change, Direction direction) {
    const bool back = direction == Direction::Back;
    if (!change.attribute.empty()) {
        SetAttribute(change.element, change.attribute, back ? change.before : change.after,
                     change.nextAttribute);
        document_.Announce({DocumentChange::Kind::Attribute, change.element, change.element->parent,
                            change.attribute});
        return;
    }
    const Position from = back ? change.to : change.from;
    const Position to = back ? change.from : change.to;
    LinkAt(change.element, to);
    using Kind = DocumentChange::Kind;
    // The kind follows the direction of the replay: undoing a removal is announced as Inserted.
    // For an element that leaves the document, the parent it had is passed along.
    const Kind kind = !to.parent ? Kind::Removed : !from.parent ? Kind::Inserted : Kind::Moved;
    document_.Announce({kind, change.element, to.parent ? to.parent : from.parent, {}});
}

// An element that is outside the document after the replay cannot be shown, so the parent it left
// stands in for it.
UndoJournal::Place UndoJournal::PlaceOf(const Change& change, Direction direction) {
    if (!change.attribute.empty()) {
        return {change.element, change.attribute};
    }
    const Position now = direction == Direction::Back ? change.from : change.to;
    const Position other = direction == Direction::Back ? change.to : change.from;
    return {now.parent ? change.element : other.parent, {}};
}

std::optional<UndoJournal::Place> UndoJournal::Move(std::deque<Step>& from, std::deque<Step>& to,
                                                    Direction direction) {
    if (depth_ > 0 || from.empty()) {
        return std::nullopt;
    }
    // Otherwise a later change outside any group would be added to the older step that is now on
    // top.
    stepOpen_ = false;
    Step& step = from.back();
    // The first change of a step is what the user did; what follows completes it.
    const Change& first = step.changes.front();
    // Copied before anything is applied, because the other changes of the step may alter the
    // element too. The 2 makes xmlCopyNode take the attributes but not the children.
    const Position after = direction == Direction::Back ? first.from : first.to;
    removedAsSeen_.reset(first.attribute.empty() && !after.parent ? xmlCopyNode(first.element, 2)
                                                                  : nullptr);
    if (direction == Direction::Back) {
        // Backwards, because a recorded sibling is the one present when that change was made. If B
        // was removed from A, B, C and then C, undo has to put C back first so that B can go
        // before it.
        for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
            Apply(*change, direction);
        }
    } else {
        for (const Change& change : step.changes) {
            Apply(change, direction);
        }
    }
    document_.CountEdit();
    // Read while the step is still in place, since first refers into it.
    Place place = PlaceOf(first, direction);
    place.removed = removedAsSeen_.get();
    to.push_back(std::move(step));
    from.pop_back();
    return place;
}

std::optional<UndoJournal::Place> UndoJournal::Undo() {
    return Move(undo_, redo_, Direction::Back);
}

std::optional<UndoJournal::Place> UndoJournal::Redo() {
    return Move(redo_, undo_, Direction::Forward);
}

unsigned long long UndoJournal::State() const {
    // The newest done step names the state. Saved at serial 2 and followed by step 3, the document
    // counts as saved again once step 3 is undone; a new step then gets 4, not 3.
    return undo_.empty() ? baseSerial_ : undo_.back().serial;
}

void UndoJournal::MarkSaved() {
    savedSerial_ = State();
}

void UndoJournal::MarkUnsaved() {
    // Serials count up from 1, so none reaches this one.
    savedSerial_ = std::numeric_limits<unsigned long long>::max();
}

bool UndoJournal::IsAtSavedState() const {
    return State() == savedSerial_;
}

} // namespace tavir
