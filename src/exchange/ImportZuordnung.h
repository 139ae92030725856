#pragma once

#include <string>
#include <vector>

namespace tavir {

class XmlDocument;

enum class ImportDateForm {
    None,         // not a date column
    Monat,        // "3", "März" or "Mrz"
    TagMonat,     // "5.3."
    TagMonatJahr, // "5.3.2004"; the year is not read
};

// What a column of the clipboard grid is taken as: a date, a measured quantity, or nothing.
struct Zuordnung {
    // 0 for "nicht übernehmen", 1 for the dates, then one per quantity (both units of a water
    // level share theirs): a group has at most one column.
    int group = 0;
    // The value is a water level in NN+m, converted with the row's measuring-point height.
    bool levelInNN = false;
    ImportDateForm dateForm = ImportDateForm::None;
    std::string text;
    // "m" for the dates, the quantity's attribute for the quantities, empty for "nicht übernehmen".
    std::string key;
    // Whether the entry gets a column of its own when the clipboard is read.
    bool isDefault = false;
    // The column holds a meter's readings: a day's withdrawal is its last reading less the last
    // reading of the day before.
    bool meterReading = false;

    bool Imported() const { return group != 0; }
    bool IsDate() const { return dateForm != ImportDateForm::None; }
};

// The entries a column can be assigned to, in menu order after entry 0 "nicht übernehmen": the
// date forms (daily values have no month-only form), then per quantity that applies to the object
// kind, in reference order, its title and, for a water level, its title in NN+m.
std::vector<Zuordnung> BuildZuordnungen(const XmlDocument& reference, int objektart, bool daily);

} // namespace tavir
