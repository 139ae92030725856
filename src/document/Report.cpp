/*
 * Makes the element of a row, stores or clears its values and takes it away. A row fresh from
 * CreateRow has only its ID and perhaps its month, which HoldsData does not count, so storing an
 * empty value in it removes it again. Callers must go on with the pointer that StoreRowValue
 * returns.
 */
#include "document/Report.h"

#include "document/ElementIds.h"
#include "document/ReportRows.h"
#include "document/XmlNodes.h"

#include <string>

namespace tavir {

xmlNode* Report::CreateRow(Liste liste, xmlNode* station, int month) {
    if (liste == Liste::Messstellen) {
        return AppendElementWithId(Kopf(document_), "messstelle");
    }
    const char* container = ContainerOf(liste);
    if (!station || !container) {
        return nullptr;
    }
    xmlNode* row = AppendElementWithId(EnsureContainer(station, container),
                                       liste == Liste::Messpunkte ? "mp" : "mw");
    if (row && liste != Liste::Messpunkte) {
        SetAttr(row, "m", std::to_string(month));
    }
    return row;
}

xmlNode* Report::StoreRowValue(xmlNode* row, std::string_view key, std::string_view value) {
    if (!row) {
        return nullptr;
    }
    if (!value.empty()) {
        SetAttr(row, key, value);
        return row;
    }
    // The attribute has to go before HoldsData looks, or its old value would keep the row.
    RemoveAttr(row, key);
    if (HoldsData(row)) {
        return row;
    }
    // The container stays: the next value goes there again.
    RemoveElement(row);
    return nullptr;
}

void Report::RemoveRow(xmlNode* row) {
    RemoveElement(row);
}

} // namespace tavir
