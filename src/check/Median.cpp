#include "check/Median.h"

#include <algorithm>
#include <cstddef>

namespace tavir {

double Median(std::vector<double>& werte) {
    if (werte.empty()) {
        return 0.0;
    }
    const auto mitte = werte.begin() + static_cast<std::ptrdiff_t>(werte.size() / 2);
    std::nth_element(werte.begin(), mitte, werte.end());
    if (werte.size() % 2 == 1) {
        return *mitte;
    }
    // The lower middle is the largest of the lower half.
    return (*std::max_element(werte.begin(), mitte) + *mitte) / 2.0;
}

} // namespace tavir
