#pragma once

#include "document/FieldLabels.h" // Feld
#include "document/Liste.h"

#include <string>

namespace tavir {

// Where a finding leads the user. Neither field nor list: the text alone. A header field: feld
// only. A station cell: liste Messstellen, the station and the attribute of its cell; with an
// annual field the focus goes on to that field once the station is selected. A cell of a lower
// list: the station, the row element, the attribute, and for daily values the month tab.
// The attribute names the cell by its key ("kennzahl", "hoehe", "mg_Entn"; "m" and "t" for the
// month and day of a value row); the window shows it in the column of that key.
struct Fundort {
    Feld feld = Feld::Keines;
    Liste liste = Liste::Keine;
    int messstelleId = 0;
    int zeileId = 0;
    std::string attribut{};
    int monat = 0;

    bool operator==(const Fundort&) const = default;
};

struct Befund {
    std::string text;
    Fundort ort;

    bool operator==(const Befund&) const = default;
};

} // namespace tavir
