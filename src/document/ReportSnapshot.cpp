/*
 * Turns the report into a sequence of byte pieces: the text before kopf's children, one piece for
 * each child element, and the text after them. Pieces of the child elements are kept by node
 * address, and change notices from the document drop the ones that no longer hold. Prepare fills
 * the store ahead in small steps, and Take uses what is there and makes the rest. Both read the
 * live tree, so they must not run while another thread edits it; Join needs only the pieces.
 */
#include "document/ReportSnapshot.h"

#include "document/ReportRows.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <libxml/xmlsave.h>

namespace tavir {
namespace {

constexpr const char* kEncoding = "ISO-8859-1";
// Stands for kopf's children in the dump of the report around them.
constexpr std::string_view kMarker = "<tavir-snapshot-stelle/>";

int AppendBytes(void* target, const char* bytes, int size) {
    static_cast<std::string*>(target)->append(bytes, static_cast<std::size_t>(size));
    return size;
}

// A node as the file holds it at the depth of kopf's children.
std::string Dump(const xmlNode* node) {
    std::string bytes;
    xmlOutputBuffer* out = xmlOutputBufferCreateIO(AppendBytes, nullptr, &bytes,
                                                   xmlFindCharEncodingHandler(kEncoding));
    if (!out) {
        ThrowLastXmlError("Das Dokument konnte nicht geschrieben werden.");
    }
    // Level 2 is the depth below root and kopf, so nested lines are indented as in the whole file.
    // The node's own first line gets no indentation here.
    xmlNodeDumpOutput(out, node->doc, const_cast<xmlNode*>(node), 2, 1, kEncoding);
    // Closing flushes the encoder and frees the buffer; bytes is complete only after it.
    if (xmlOutputBufferClose(out) < 0) {
        ThrowLastXmlError("Das Dokument konnte nicht geschrieben werden.");
    }
    return bytes;
}

// The report without kopf's children, split where they go; empty when the report is of another
// shape than one kopf holding all (then it is dumped whole).
std::vector<std::string> Frame(const XmlDocument& document) {
    const xmlNode* root = document.Root();
    const xmlNode* kopf = Kopf(document);
    if (!kopf || ChildElements(root).size() != 1) {
        return {};
    }
    XmlDocument frame;
    // Mode 2 copies an element with its attributes and namespaces but without children, so the
    // frame costs the same however many stations there are.
    xmlNode* copy = xmlDocCopyNode(const_cast<xmlNode*>(root), frame.get(), 2);
    if (!copy) {
        ThrowLastXmlError("Das Dokument konnte nicht geschrieben werden.");
    }
    xmlDocSetRootElement(frame.get(), copy);
    xmlNode* kopfCopy = xmlDocCopyNode(const_cast<xmlNode*>(kopf), frame.get(), 2);
    xmlAddChild(copy, kopfCopy);
    // This element must serialize to exactly the text of kMarker, since the split searches for it.
    xmlAddChild(kopfCopy,
                xmlNewDocNode(frame.get(), nullptr,
                              reinterpret_cast<const xmlChar*>("tavir-snapshot-stelle"), nullptr));
    const std::string bytes = XmlFileBytes(frame);
    const auto at = bytes.find(kMarker);
    return {bytes.substr(0, at), bytes.substr(at + kMarker.size())};
}

// Two levels of two spaces each, the indentation that the dump of a single node leaves out.
const auto kLineBreak = std::make_shared<const std::string>("\n    ");

} // namespace

ReportSnapshot::ReportSnapshot(XmlDocument& document) : document_(document) {
    document_.AddListener(this);
}

ReportSnapshot::~ReportSnapshot() {
    // The listener is taken off here, so the document must outlive the snapshot.
    document_.RemoveListener(this);
}

const xmlNode* ReportSnapshot::KeptElementOf(const xmlNode* node) const {
    const xmlNode* kopf = Kopf(document_);
    // For kopf itself or a node above it the climb ends at nullptr or at the document node, and
    // neither gives an element.
    while (node && node->parent != kopf) {
        node = node->parent;
    }
    return node && node->type == XML_ELEMENT_NODE ? node : nullptr;
}

// For an attribute the climb starts at the element, otherwise at the parent, because a removed
// element no longer hangs in the tree. A row removed from monatswerte thus drops its station's
// piece. When a station itself goes, the parent is kopf, which yields nullptr, and the erase by
// the element's own address drops the piece.
void ReportSnapshot::OnDocumentChanged(const DocumentChange& change) {
    if (change.kind == DocumentChange::Kind::Replaced) {
        kept_.clear();
        return;
    }
    // The station the change lies in; kopf's own attributes are read at every copy.
    kept_.erase(KeptElementOf(change.kind == DocumentChange::Kind::Attribute ? change.element
                                                                             : change.parent));
    // An element that went may be freed, and its address taken by another.
    kept_.erase(change.element);
}

std::shared_ptr<const std::string> ReportSnapshot::Piece(const xmlNode* element) {
    auto& piece = kept_[element];
    if (!piece) {
        piece = std::make_shared<const std::string>(Dump(element));
    }
    return piece;
}

bool ReportSnapshot::Prepare(std::chrono::microseconds budget) {
    const auto start = std::chrono::steady_clock::now();
    for (const xmlNode* element : ChildElements(Kopf(document_))) {
        if (!kept_.contains(element)) {
            Piece(element);
            // The time is checked after a station is done, so each call gets at least one further
            // even with a budget of 0. It may return false after the last one; the next call then
            // returns true.
            if (std::chrono::steady_clock::now() - start >= budget) {
                return false;
            }
        }
    }
    return true;
}

ReportSnapshot::Pieces ReportSnapshot::Take() {
    std::vector<std::string> frame = Frame(document_);
    if (frame.empty()) {
        return {std::make_shared<const std::string>(XmlFileBytes(document_))};
    }
    Pieces pieces;
    pieces.push_back(std::make_shared<const std::string>(std::move(frame[0])));
    for (const xmlNode* child = Kopf(document_)->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            pieces.push_back(kLineBreak);
            // The piece is shared with the store: a later change drops only the store's reference,
            // and the copy taken keeps its bytes.
            pieces.push_back(Piece(child));
        } else if (!xmlIsBlankNode(child)) {
            pieces.push_back(std::make_shared<const std::string>(Dump(child)));
        }
    }
    pieces.push_back(std::make_shared<const std::string>(std::move(frame[1])));
    return pieces;
}

std::string ReportSnapshot::Join(const Pieces& pieces) {
    std::size_t size = 0;
    for (const auto& piece : pieces) {
        size += piece->size();
    }
    std::string bytes;
    bytes.reserve(size);
    for (const auto& piece : pieces) {
        bytes += *piece;
    }
    return bytes;
}

} // namespace tavir
