#include "document/XmlDocument.h"

#include "document/XmlError.h"

#include <libxml/xmlerror.h>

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

void XmlDocument::Clear() {
    XmlDocPtr empty(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    if (!empty) {
        ThrowLastXmlError("Das XML-Dokument konnte nicht angelegt werden.");
    }
    doc_ = std::move(empty);
}

void XmlDocument::Replace(XmlDocPtr content) {
    if (content) {
        doc_ = std::move(content);
    } else {
        Clear();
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
