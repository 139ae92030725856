#pragma once

#include <libxml/tree.h>

#include <string_view>

namespace tavir {

// One change to a document, as the edit operations and the undo journal announce it after it
// is made. element: the element changed, or the one moved into, out of or within its parent;
// parent: where it is now, or where it was for one taken out; attribute: the attribute of an
// attribute change. Replaced: the whole content is new (a new or opened report), element and
// parent are nullptr.
struct DocumentChange {
    enum class Kind { Attribute, Inserted, Removed, Moved, Replaced };
    Kind kind = Kind::Replaced;
    const xmlNode* element = nullptr;
    const xmlNode* parent = nullptr;
    std::string_view attribute{};
};

// Whoever follows a document's changes: a list showing its rows, the recovery copy, the window's
// unsaved state. It is told on the thread that changes the document, and must not change the
// document while being told.
class DocumentListener {
public:
    virtual void OnDocumentChanged(const DocumentChange& change) = 0;

protected:
    ~DocumentListener() = default;
};

} // namespace tavir
