#include "document/XmlDocument.h"

#include "document/XmlError.h"

#include <libxml/xmlerror.h>

#include <utility>

namespace tavir {

namespace {

// libxml2 would print every parse and XPath error to stderr; the program reports them itself
// from the last error that libxml2 keeps.
void IgnoreXmlError(void*, xmlErrorPtr) {}

} // namespace

XmlDocument::XmlDocument() {
    // libxml2 keeps its error handler per thread.
    thread_local const bool quiet = [] {
        xmlSetStructuredErrorFunc(nullptr, IgnoreXmlError);
        return true;
    }();
    (void)quiet;
    Clear();
}

XmlDocument::XmlDocument(XmlDocument&& other) noexcept
    : doc_(std::move(other.doc_)), nextId_(other.nextId_), editCount_(other.editCount_) {
    if (doc_) {
        Own();
    }
}

XmlDocument* XmlDocument::Of(const xmlNode* node) {
    return node && node->doc ? static_cast<XmlDocument*>(node->doc->_private) : nullptr;
}

void XmlDocument::Own() {
    doc_->_private = this;
}

void XmlDocument::Clear() {
    XmlDocPtr empty(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    if (!empty) {
        ThrowLastXmlError("Das XML-Dokument konnte nicht angelegt werden.");
    }
    doc_ = std::move(empty);
    nextId_ = 1;
    Own();
    Announce({});
}

void XmlDocument::Replace(XmlDocPtr content) {
    if (content) {
        doc_ = std::move(content);
        nextId_ = 1;
        Own();
    } else {
        Clear();
    }
    Announce({});
}

void XmlDocument::Swap(XmlDocument& other) noexcept {
    doc_.swap(other.doc_);
    std::swap(nextId_, other.nextId_);
    Own();
    other.Own();
    Announce({});
    other.Announce({});
}

void XmlDocument::Announce(const DocumentChange& change) {
    // A copy: a listener may come or go while being told.
    const std::vector<DocumentListener*> listeners = listeners_;
    for (DocumentListener* listener : listeners) {
        listener->OnDocumentChanged(change);
    }
}

[[noreturn]] void ThrowLastXmlError(const char* fallback) {
    const xmlError* error = xmlGetLastError();
    std::string text = error && error->message ? error->message : fallback;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    xmlResetLastError();
    throw XmlError(text);
}

} // namespace tavir
