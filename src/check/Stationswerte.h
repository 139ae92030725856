#pragma once

#include "check/Befund.h"

#include <libxml/tree.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tavir {

// A column of the value lists that holds a measured value (every applicable quantity but the
// measuring-point height).
struct Wertspalte {
    std::string key;
    std::string text; // the quantity's Text, with its unit
    int precision = 0;
    // The monthly value is the sum of the days (withdrawal, discharge); a day of 0 is a day
    // without any.
    bool summe = false;
};

// A monthly or daily row whose month (and day) make a date of the observation year.
struct Wertzeile {
    const xmlNode* mw = nullptr;
    int monat = 0;
    int tag = 0;        // 0 for a monthly row
    int tagImJahr = 0;  // 1..366 for a daily row
    std::size_t erster; // its first value in the table
};

// The values of one station as numbers, read once through the value rules for every kind of
// hint: a value that is no number, or a row without a date, is left to the plausibility check.
class C_Stationswerte {
public:
    static constexpr int kTageImJahr = 366;

    C_Stationswerte(const xmlNode* station, const std::vector<Wertspalte>& spalten, int jahr);

    const xmlNode* Station() const { return station_; }
    int Jahr() const { return jahr_; }
    const std::vector<Wertspalte>& Spalten() const { return spalten_; }
    const std::vector<Wertzeile>& Monatszeilen() const { return monate_; }
    const std::vector<Wertzeile>& Tageszeilen() const { return tage_; }
    // The first daily row of each day of the year (index 1..366), or nullptr.
    const Wertzeile* AmTag(int tagImJahr) const { return nachTag_[tagImJahr]; }

    std::optional<double> Wert(const Wertzeile& zeile, std::size_t spalte) const {
        return werte_[zeile.erster + spalte];
    }
    // The value as stored, for the text of a hint.
    std::string Text(const Wertzeile& zeile, std::size_t spalte) const;
    Fundort Zelle(const Wertzeile& zeile, std::size_t spalte) const;
    // "05.03.2004" for a daily row.
    std::string Datum(const Wertzeile& zeile) const;

private:
    void Lies(const xmlNode* container, bool taeglich);

    const xmlNode* station_;
    const std::vector<Wertspalte>& spalten_;
    int jahr_;
    std::vector<Wertzeile> monate_;
    std::vector<Wertzeile> tage_;
    std::vector<std::optional<double>> werte_;
    std::array<const Wertzeile*, kTageImJahr + 1> nachTag_{};
};

} // namespace tavir
