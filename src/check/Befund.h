#pragma once

#include "document/Liste.h"

#include <string>

namespace tavir {

// A field of the main window outside the lists: the header fields and the annual totals of the
// selected station.
enum class Feld {
    Keines,
    Beobachtungsjahr,
    Auftraggeber,
    Anlass,
    Empfaenger,
    Objektname,
    Betreiber,
    Jahresentnahme,
    MaxTagesentnahme,
    MaxTag,
};

// Where a finding leads the user. Neither field nor list: the text alone. A header field: feld
// only. A station cell: liste Messstellen, the station and column 1; with an annual field the
// focus goes on to that field once the station is selected. A cell of a lower list: the station,
// the row element, the column, and for daily values the month tab.
struct Fundort {
    Feld feld = Feld::Keines;
    Liste liste = Liste::Keine;
    int messstelleId = 0;
    int zeileId = 0;
    int spalte = 0;
    int monat = 0;

    bool operator==(const Fundort&) const = default;
};

struct Befund {
    std::string text;
    Fundort ort;

    bool operator==(const Befund&) const = default;
};

} // namespace tavir
