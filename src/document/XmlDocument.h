#pragma once

#include <libxml/tree.h>

#include <memory>

namespace tavir {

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
class XmlDocument {
public:
    XmlDocument();

    xmlDoc* get() const { return doc_.get(); }
    // The document node, for queries relative to the whole document.
    xmlNode* node() const { return reinterpret_cast<xmlNode*>(doc_.get()); }
    xmlNode* Root() const { return xmlDocGetRootElement(doc_.get()); }

    void Clear();
    void Replace(XmlDocPtr content);
    void Swap(XmlDocument& other) noexcept { doc_.swap(other.doc_); }

private:
    XmlDocPtr doc_;
};

} // namespace tavir
