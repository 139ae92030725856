#pragma once

#include "document/ReferenceData.h"

#include <libxml/tree.h>

namespace tavir {

// The number the plausibility check takes from the node's text as a value with these limits: the
// number of the form the check stores (CheckedNumber); NaN for no node, no limits and any text
// the check refuses. So a page shows, adds and plots exactly what the check passes and the export
// writes.
double StoredNumber(const xmlNode* node, const MessgroesseLimits* limits);

} // namespace tavir
