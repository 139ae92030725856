#include "exchange/ImportWriter.h"

#include "document/ElementIds.h"
#include "document/ReportRows.h"
#include "document/ValueRules.h"
#include "document/XmlNodes.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <unordered_set>

namespace tavir {
namespace {

void RemoveAll(const std::vector<xmlNode*>& elements) {
    for (xmlNode* element : elements) {
        RemoveElement(element);
    }
}

// Writes the rows in the order given, each before the element that placeBefore names for it
// (nullptr: at the end), then removes the old rows. On a failure the new rows go again.
template <typename PlaceBefore>
void WriteRows(xmlNode* container, const std::vector<const ImportRow*>& rows,
               const std::vector<xmlNode*>& oldRows, PlaceBefore placeBefore) {
    std::vector<xmlNode*> newRows;
    newRows.reserve(rows.size());
    try {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // AppendElementWithId would search the container for the new ID once per row; the
            // counter's IDs are fresh.
            xmlNode* element = AppendElement(container, "mw");
            newRows.push_back(element);
            if (xmlNode* sibling = placeBefore(i)) {
                MoveElementBefore(element, sibling);
            }
            SetAttr(element, "ID", std::to_string(NextId(element)));
            for (const auto& [name, value] : *rows[i]) {
                SetAttr(element, name, value);
            }
        }
    } catch (...) {
        RemoveAll(newRows);
        throw;
    }
    RemoveAll(oldRows);
}

} // namespace

int DateKey(int month, int day) {
    constexpr int kDaysAtMost = 32;
    return month * kDaysAtMost + day;
}

void ReplaceValueRows(xmlNode* station, Liste liste, const std::vector<ImportRow>& rows) {
    std::vector<const ImportRow*> inOrder;
    inOrder.reserve(rows.size());
    for (const ImportRow& row : rows) {
        inOrder.push_back(&row);
    }
    const std::vector<xmlNode*> oldRows = StationRows(station, liste);
    WriteRows(EnsureContainer(station, ContainerOf(liste)), inOrder, oldRows,
              [](std::size_t) { return nullptr; });
}

void ReplaceValueRowsOfDates(xmlNode* station, Liste liste, const std::vector<ImportRow>& rows,
                             const std::vector<int>& keys) {
    const bool daily = liste == Liste::Tageswerte;
    xmlNode* container = EnsureContainer(station, ContainerOf(liste));
    const std::unordered_set<int> newKeys(keys.begin(), keys.end());
    std::vector<xmlNode*> replaced;
    // The rows that stay in the container the new ones go to, where they find their places.
    std::vector<std::pair<int, xmlNode*>> kept;
    for (xmlNode* row : StationRows(station, liste)) {
        const int key = DateKey(RowMonth(row), daily ? RowDay(row) : 0);
        if (newKeys.contains(key)) {
            replaced.push_back(row);
        } else if (row->parent == container) {
            kept.emplace_back(key, row);
        }
    }

    std::vector<std::size_t> order(rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order, {}, [&](std::size_t i) { return keys[i]; });
    std::vector<const ImportRow*> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t i : order) {
        sorted.push_back(&rows[i]);
    }
    // Both run in time order, so one pass finds each new row's place.
    std::size_t next = 0;
    WriteRows(container, sorted, replaced, [&](std::size_t i) -> xmlNode* {
        while (next < kept.size() && kept[next].first <= keys[order[i]]) {
            ++next;
        }
        return next < kept.size() ? kept[next].second : nullptr;
    });
}

} // namespace tavir
