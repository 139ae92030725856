#pragma once

#include "exchange/ImportPlan.h"

#include <string>
#include <vector>

namespace tavir {

class XmlDocument;

// What the dialog says of a plan before "OK", in German, one sentence a line: rows of other years,
// days or months given twice, hidden rows left out, and how many rows will be stored.
std::vector<std::string> PlanNotes(const ImportPlan& plan, const XmlDocument& reference, bool daily,
                                   int beobachtungsjahr);

// The question before values of other days or months are replaced: the range of the rows and how
// many other values there are.
std::string RangeQuestion(const ImportPlan& plan, const XmlDocument& reference, bool daily);

// "Februar (20 von 28 Tagen), ...": the months totalled from days of which some are missing.
std::string IncompleteMonthsText(const ImportPlan& plan, const XmlDocument& reference);

// The days on which a meter's reading falls, whose withdrawal is left empty.
std::string FallingMeterNote(const ImportPlan& plan, const XmlDocument& reference);

// The question before a number loses its decimals.
std::string DoubtfulNumberQuestion(const DoubtfulNumber& doubtful, const std::string& columnTitle);

} // namespace tavir
