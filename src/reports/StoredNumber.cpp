/*
 * Reads a node's text as a number under the given limits, with NaN standing for every case that
 * yields no number.
 */
#include "reports/StoredNumber.h"

#include "document/ValueRules.h"

#include "reports/NodeAttributes.h"

#include <limits>

namespace tavir {

double StoredNumber(const xmlNode* node, const MessgroesseLimits* limits) {
    if (!node || !limits) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return CheckedNumber(NodeText(node), *limits)
        .value_or(std::numeric_limits<double>::quiet_NaN());
}

} // namespace tavir
