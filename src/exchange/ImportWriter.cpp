#include "exchange/ImportWriter.h"

#include "document/ElementIds.h"
#include "document/XmlNodes.h"

namespace tavir {
namespace {

std::vector<xmlNode*> ValueRowsOf(const xmlNode* container) {
    std::vector<xmlNode*> rows;
    for (xmlNode* child : ChildElements(container)) {
        if (ElementName(child) == "mw") {
            rows.push_back(child);
        }
    }
    return rows;
}

void RemoveAll(const std::vector<xmlNode*>& elements) {
    for (xmlNode* element : elements) {
        RemoveElement(element);
    }
}

} // namespace

void ReplaceValueRows(xmlNode* container, const std::vector<ImportRow>& rows) {
    const std::vector<xmlNode*> oldRows = ValueRowsOf(container);
    std::vector<xmlNode*> newRows;
    newRows.reserve(rows.size());
    try {
        for (const ImportRow& row : rows) {
            // AppendElementWithId would search the container for the new ID once per row; the
            // counter's IDs are fresh, and the old rows go anyway.
            xmlNode* element = AppendElement(container, "mw");
            newRows.push_back(element);
            SetAttr(element, "ID", std::to_string(NextId()));
            for (const auto& [name, value] : row) {
                SetAttr(element, name, value);
            }
        }
    } catch (...) {
        RemoveAll(newRows);
        throw;
    }
    RemoveAll(oldRows);
}

} // namespace tavir
