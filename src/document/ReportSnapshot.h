#pragma once

#include "document/DocumentChange.h"

#include <libxml/tree.h>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tavir {

class XmlDocument;

// The bytes of a report as its file holds them (ISO-8859-1), kept station by station between
// copies: a change serializes again only the station it lies in, so that a copy of a large
// report costs the window the few stations changed since the last one. The pieces never change
// once made; another thread may join them and write them while the report is edited on.
class ReportSnapshot : public DocumentListener {
public:
    using Pieces = std::vector<std::shared_ptr<const std::string>>;

    explicit ReportSnapshot(XmlDocument& document);
    ~ReportSnapshot();
    ReportSnapshot(const ReportSnapshot&) = delete;
    ReportSnapshot& operator=(const ReportSnapshot&) = delete;

    // Serializes stations not kept yet until the time is spent; true when all are kept.
    bool Prepare(std::chrono::microseconds budget);
    // The report as it is now, in pieces; what is not kept yet is serialized first.
    Pieces Take();
    static std::string Join(const Pieces& pieces);

    void OnDocumentChanged(const DocumentChange& change) override;

private:
    // The top element under kopf that holds the node, or nullptr.
    const xmlNode* KeptElementOf(const xmlNode* node) const;
    std::shared_ptr<const std::string> Piece(const xmlNode* element);

    XmlDocument& document_;
    std::unordered_map<const xmlNode*, std::shared_ptr<const std::string>> kept_;
};

} // namespace tavir
