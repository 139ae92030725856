#pragma once

#include <libxml/tree.h>

#include <string>
#include <utility>
#include <vector>

namespace tavir {

// The attributes of one value row to be stored, in order.
using ImportRow = std::vector<std::pair<std::string, std::string>>;

// Replaces every mw child of the container by one new mw per row, each with a fresh ID. When
// writing fails, the rows written so far go again and the old ones stay; the XmlError is passed
// on. Linear in the number of rows, also for large pastes.
void ReplaceValueRows(xmlNode* container, const std::vector<ImportRow>& rows);

} // namespace tavir
