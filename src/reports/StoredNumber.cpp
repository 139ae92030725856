/*
 * Reads a number from an XML node whose text may carry a decimal comma, leaving the parsing to
 * libxml2.
 */
#include "reports/StoredNumber.h"

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <limits>
#include <string>

namespace tavir {

double StoredNumber(const xmlNode* node) {
    if (!node) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    xmlChar* raw = xmlXPathCastNodeToString(const_cast<xmlNode*>(node));
    std::string text = raw ? reinterpret_cast<const char*>(raw) : "";
    xmlFree(raw);
    // Every comma is replaced: "1,5" gives 1.5, but "1,234,5" becomes "1.234.5" and gives NaN.
    std::ranges::replace(text, ',', '.');
    return xmlXPathStringEvalNumber(reinterpret_cast<const xmlChar*>(text.c_str()));
}

} // namespace tavir
