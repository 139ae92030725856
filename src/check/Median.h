#pragma once

#include <vector>

namespace tavir {

// The middle of the values (the mean of the two middle ones for an even count), in linear time
// on average; the values are reordered. 0 for no values.
double Median(std::vector<double>& werte);

} // namespace tavir
