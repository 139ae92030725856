#pragma once

#include "batch/Uebersicht.h"

#include <optional>
#include <string>
#include <vector>

namespace tavir {

// One cell of the overview: a number, or else a text.
struct UebersichtZelle {
    std::string text{};
    std::optional<double> zahl{};
    int nachkommastellen = 0;

    bool operator==(const UebersichtZelle&) const = default;
};

struct UebersichtSpalte {
    std::string titel{};
    double breite = 0; // in characters
};

// The columns, and the cells of a row under them.
std::vector<UebersichtSpalte> UebersichtSpalten();
std::vector<UebersichtZelle> UebersichtZellen(const UebersichtZeile& zeile);

// The overview as a German spreadsheet opens it as it is: UTF-8 with a byte order mark, fields
// separated by semicolons, numbers with a decimal comma, lines ended by CR LF. A field with a
// comma, tab, semicolon, quote or line break is quoted (amounts too), so that a spreadsheet
// splitting at tab, comma and semicolon reads every field whole. A text that a spreadsheet would
// take for a formula, blanks before it or not, begins with an apostrophe.
std::string UebersichtCsv(const std::vector<UebersichtZeile>& zeilen);

// The overview as a workbook (.xlsx): a header row that stays in view, column widths, and number
// formats. Throws XmlError with a German text when it cannot be made.
std::string UebersichtXlsx(const std::vector<UebersichtZeile>& zeilen);

} // namespace tavir
