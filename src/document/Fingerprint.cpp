/*
 * Serialises the document and hashes the bytes; std::hash promises equal results only within one
 * program run, so the value is not for storing.
 */
#include "document/Fingerprint.h"

#include "document/ElementIds.h"
#include "document/XmlDocument.h"

#include <functional>
#include <string_view>

namespace tavir {

std::size_t DocumentFingerprint(XmlDocument& document) {
    // This changes the caller's document, not a copy.
    RemoveEmptyAttributes(document);
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemory(document.get(), &bytes, &size);
    const XmlCharPtr text(bytes);
    const std::string_view content(reinterpret_cast<const char*>(bytes), bytes ? size : 0);
    return std::hash<std::string_view>{}(content);
}

} // namespace tavir
