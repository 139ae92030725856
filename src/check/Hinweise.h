#pragma once

#include "check/Befund.h"

#include <vector>

namespace tavir {

class XmlDocument;

// Values that the plausibility check lets pass but that look wrong: a meter that stands still, a
// day far off its month, a unit or a thousands separator slipped, totals that do not add up,
// water levels that cannot be, values of a quantity that the station's kind does not record. Each
// hint is a text and the place it concerns, as a finding is; hints never keep a report from being
// exported. Values that are no number, and rows without a date, are the check's business and are
// passed over. The document is only read; the walk is linear in its size.
std::vector<Befund> Hinweise(const XmlDocument& data, const XmlDocument& reference);

} // namespace tavir
