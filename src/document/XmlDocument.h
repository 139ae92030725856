#pragma once

#include "document/DocumentChange.h"

#include <libxml/tree.h>

#include <memory>
#include <vector>

namespace tavir {

class UndoJournal;

struct XmlDocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

struct XmlCharFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};
using XmlCharPtr = std::unique_ptr<xmlChar, XmlCharFree>;

// A document object that lives for the whole run while its content is replaced ("Neu",
// "Öffnen"). Element handles into it are plain xmlNode pointers and become invalid when the
// content is replaced; nullptr is the empty handle.
//
// It keeps what belongs to one document besides its content: the element ID counter, the count
// of its edits and the undo journal recording it. The edit operations only get a node; they
// find its document through the field that libxml2 keeps for the application (_private).
class XmlDocument {
public:
    XmlDocument();
    // A moved document takes its content and counters along, not the journal recording it.
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&&) = delete;

    // The document object holding the node, or nullptr for a node of no such document.
    static XmlDocument* Of(const xmlNode* node);

    xmlDoc* get() const { return doc_.get(); }
    // The document node, for queries relative to the whole document.
    xmlNode* node() const { return reinterpret_cast<xmlNode*>(doc_.get()); }
    xmlNode* Root() const { return xmlDocGetRootElement(doc_.get()); }

    void Clear();
    void Replace(XmlDocPtr content);
    // The content and its ID counter change places; each keeps its edit count and journal.
    void Swap(XmlDocument& other) noexcept;

    // Returns the counter's value and moves it on; a new or replaced content starts at 1.
    int NextId() { return nextId_++; }
    void SetNextId(int id) { nextId_ = id; }

    // How many changes were made to this document so far: one whose count is the one it had
    // when it was saved has not changed since.
    unsigned long long EditCount() const { return editCount_; }
    void CountEdit() { ++editCount_; }

    // Listeners are told every change after it is made, in the order they were added; each
    // removes itself before it goes.
    void AddListener(DocumentListener* listener) { listeners_.push_back(listener); }
    void RemoveListener(DocumentListener* listener) { std::erase(listeners_, listener); }
    // Tells the listeners of a change (the edit operations count it as an edit too).
    void Announce(const DocumentChange& change);

    // The journal recording this document, or nullptr; set by the journal itself.
    UndoJournal* Journal() const { return journal_; }
    void SetJournal(UndoJournal* journal) { journal_ = journal; }

private:
    void Own();

    XmlDocPtr doc_;
    int nextId_ = 1;
    unsigned long long editCount_ = 0;
    UndoJournal* journal_ = nullptr;
    std::vector<DocumentListener*> listeners_;
};

} // namespace tavir
