#include "ui/ChangedRows.h"

#include "document/ElementIds.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

namespace tavir {
namespace {

bool IsStation(const xmlNode* node) {
    return node && node->type == XML_ELEMENT_NODE && ElementName(node) == "messstelle";
}

// The station the node lies in (the node itself included), or nullptr.
const xmlNode* StationOf(const xmlNode* node) {
    while (node && !IsStation(node)) {
        node = node->parent;
    }
    return node;
}

} // namespace

ChangedRows::ChangedRows(XmlDocument& data) : m_data(data) {
    m_data.AddListener(this);
}

ChangedRows::~ChangedRows() {
    m_data.RemoveListener(this);
}

void ChangedRows::Forget() {
    m_stationsMoved = false;
    m_stations.clear();
    m_below.clear();
}

void ChangedRows::OnDocumentChanged(const DocumentChange& change) {
    using Kind = DocumentChange::Kind;
    if (change.kind == Kind::Replaced) {
        m_stationsMoved = true;
        return;
    }
    if (IsStation(change.element)) {
        // A new ID is another row as far as the list knows.
        if (change.kind != Kind::Attribute || change.attribute == "ID") {
            m_stationsMoved = true;
        } else {
            m_stations.insert(ElementId(change.element));
        }
        return;
    }
    const xmlNode* inside = change.kind == Kind::Attribute ? change.element : change.parent;
    if (const xmlNode* station = StationOf(inside)) {
        m_below.insert(ElementId(station));
    }
}

} // namespace tavir
