#pragma once

#include <libxml/tree.h>

namespace tavir {

// The node's text as XPath's number() reads it once its decimal commas are points; NaN for no
// node and for a text that is not a number.
double StoredNumber(const xmlNode* node);

} // namespace tavir
