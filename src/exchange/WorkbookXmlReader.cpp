/*
 * Streams one part of a zipped workbook through libxml2's pull parser. Next drives it: libxml2
 * calls ReadPiece for more bytes, which come from the ZipEntry and pass the attribute guard before
 * the parser sees them. The query methods then describe the node the reader stands on, so each
 * answer holds only until the next call of Next or ElementText. An exception inside ReadPiece is
 * parked in m_failure and thrown again by Refuse once libxml2 has returned.
 */
#include "exchange/WorkbookXmlReader.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "exchange/ImportFileError.h"
#include "exchange/ZipArchive.h"

namespace tavir {
namespace {

// Without XML_PARSE_NOENT entities are not substituted; libxml2 prints nothing itself, failures
// show in its return values.
constexpr int kReaderOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

std::string_view View(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

} // namespace

WorkbookXmlReader::WorkbookXmlReader(const ZipArchive& archive, std::string_view partName)
    : m_partName(partName), m_entry(archive.Open(partName)) {
    // Made in the body, when the entry and the guard exist, since libxml2 may call ReadPiece
    // through this pointer from here on.
    m_reader.reset(xmlReaderForIO(ReadPiece, nullptr, this, nullptr, "UTF-8", kReaderOptions));
    if (!m_reader) {
        Refuse();
    }
}

// Defined here, where ZipEntry is a complete type, as the unique_ptr to it needs.
WorkbookXmlReader::~WorkbookXmlReader() = default;

int WorkbookXmlReader::ReadPiece(void* context, char* buffer, int size) {
    auto& self = *static_cast<WorkbookXmlReader*>(context);
    try {
        const std::size_t read = self.m_entry->Read(buffer, static_cast<std::size_t>(size));
        if (!self.m_guard.Accepts(std::string_view(buffer, read))) {
            throw ImportFileError(FormatMessage(message::kWorkbookPartInvalid, {self.m_partName}));
        }
        return static_cast<int>(read);
    } catch (...) {
        // No exception may pass through libxml2.
        self.m_failure = std::current_exception();
        return -1;
    }
}

void WorkbookXmlReader::Refuse() const {
    // The parked cause goes first, as it says more than the general message about an invalid part.
    if (m_failure) {
        std::rethrow_exception(m_failure);
    }
    throw ImportFileError(FormatMessage(message::kWorkbookPartInvalid, {m_partName}));
}

bool WorkbookXmlReader::Next() {
    const int result = xmlTextReaderRead(m_reader.get());
    if (result < 0) {
        Refuse();
    }
    // Nothing of a workbook comes from a DTD; one that declares entities is an attack.
    if (result == 1 && xmlTextReaderNodeType(m_reader.get()) == XML_READER_TYPE_DOCUMENT_TYPE) {
        Refuse();
    }
    return result == 1;
}

bool WorkbookXmlReader::Matches(int type, std::string_view ns, std::string_view localName) const {
    return xmlTextReaderNodeType(m_reader.get()) == type &&
           View(xmlTextReaderConstLocalName(m_reader.get())) == localName &&
           View(xmlTextReaderConstNamespaceUri(m_reader.get())) == ns;
}

bool WorkbookXmlReader::IsStart(std::string_view ns, std::string_view localName) const {
    return Matches(XML_READER_TYPE_ELEMENT, ns, localName);
}

bool WorkbookXmlReader::IsEnd(std::string_view ns, std::string_view localName) const {
    return Matches(XML_READER_TYPE_END_ELEMENT, ns, localName);
}

bool WorkbookXmlReader::IsEmptyElement() const {
    return xmlTextReaderIsEmptyElement(m_reader.get()) == 1;
}

// Whitespace nodes count as text, so a string made of blanks only is not lost.
bool WorkbookXmlReader::IsText() const {
    switch (xmlTextReaderNodeType(m_reader.get())) {
    case XML_READER_TYPE_TEXT:
    case XML_READER_TYPE_CDATA:
    case XML_READER_TYPE_WHITESPACE:
    case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
        return true;
    default:
        return false;
    }
}

int WorkbookXmlReader::Depth() const {
    return xmlTextReaderDepth(m_reader.get());
}

// The view points into libxml2's memory and ends with the next read; copy it to keep it.
std::string_view WorkbookXmlReader::Value() const {
    return View(xmlTextReaderConstValue(m_reader.get()));
}

std::optional<std::string> WorkbookXmlReader::Attribute(std::string_view ns,
                                                        std::string_view localName) const {
    const std::string name(localName);
    const std::string uri(ns);
    // An attribute without a prefix is in no namespace, even where its element has a default one,
    // so an empty ns needs the plain lookup.
    xmlChar* value = ns.empty() ? xmlTextReaderGetAttribute(m_reader.get(), BAD_CAST name.c_str())
                                : xmlTextReaderGetAttributeNs(m_reader.get(), BAD_CAST name.c_str(),
                                                              BAD_CAST uri.c_str());
    if (!value) {
        return std::nullopt;
    }
    std::string text(View(value));
    xmlFree(value);
    return text;
}

std::string WorkbookXmlReader::ElementText(std::string_view ns, std::string_view skip) {
    std::string text;
    if (IsEmptyElement()) {
        return text;
    }
    const int depth = Depth();
    // The depth of the skipped element being passed, or -1 outside one. In an si at depth 1, an
    // rPh at depth 2 sets it to 2; the t at depth 3 is ignored, and the end tag at depth 2 resets
    // it.
    int skipDepth = -1;
    // An end tag has the depth of its start tag, so the loop stops on the end of the element it
    // began in.
    while (Next() && Depth() > depth) {
        if (skipDepth >= 0) {
            if (Depth() == skipDepth &&
                xmlTextReaderNodeType(m_reader.get()) == XML_READER_TYPE_END_ELEMENT) {
                skipDepth = -1;
            }
        } else if (!skip.empty() && IsStart(ns, skip) && !IsEmptyElement()) {
            // Only for an element with an end tag: a self-closed one would never reset skipDepth
            // and would swallow the text that follows.
            skipDepth = Depth();
        } else if (IsText()) {
            text += Value();
        }
    }
    return text;
}

} // namespace tavir
