#pragma once

namespace tavir {

// The lists of a report: its stations, and below a station its measuring points, monthly and
// daily values. Keine: no list (a header field, or no place at all).
enum class Liste {
    Keine,
    Messstellen,
    Messpunkte,
    Monatswerte,
    Tageswerte,
};

} // namespace tavir
