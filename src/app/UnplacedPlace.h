#pragma once

#include "check/FundortText.h"
#include "exchange/UnplacedValues.h"

namespace tavir {

// The place of a value that the report cannot hold: its station in the station list, named alike
// in the window and on the console.
FundortTeile OrtOf(const UnplacedValue& value);

} // namespace tavir
