#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tavir {

// The labels of the editor's fields and list columns. The window shows them; the batch check
// names the place of a finding by them, so that a log reads like the window.

// A list column that shows one attribute of its row's element; maxChars limits typing into it.
// A caption ending in " *" marks a required column.
struct AttributeColumn {
    const char* header;
    const char* attribute;
    int maxChars;
};

inline constexpr std::array<AttributeColumn, 5> kMessstellenSpalten{{
    {"lfd.Nr.", "", 0},
    {"Kennzahl *", "kennzahl", 15},
    {"Name der Messstelle/Wasserfassung", "name", 50},
    {"Name der Wassergewinnungsanlage", "wga", 50},
    {"Bemerkung", "bemerkung", 200},
}};

inline constexpr std::array<AttributeColumn, 4> kMesspunktSpalten{{
    {"Art des Messpunktes *", "art", 0},
    {"Sonstiges", "art_text", 30},
    {"Messpunkthöhe (NN+m) *", "hoehe", 7},
    {"Tag der Einmessung *", "gem_am", 10},
}};

// The first column of the value lists; the quantities follow under their Text.
inline constexpr const char* kMonatSpalte = "Monat";
inline constexpr const char* kTagSpalte = "Tag.Monat. *";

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
    Betreff,
    Jahresentnahme,
    MaxTagesentnahme,
    MaxTag,
};

// A header field of the main window: the attribute of kopf it edits, the field, its label with
// the mnemonic marked by "&", and the group box it sits in (nullptr outside one).
struct KopfFeldLabel {
    const char* attribute;
    Feld feld;
    const char* label;
    const char* group;
};

inline constexpr std::array<KopfFeldLabel, 7> kKopfFeldLabels{{
    {"beobachtungsjahr", Feld::Beobachtungsjahr, "&Beobachtungsjahr *", nullptr},
    {"auftraggeber", Feld::Auftraggeber, "Auftra&ggeber *", nullptr},
    {"anlass", Feld::Anlass, "Anlass d. &Messung *", nullptr},
    {"empfaenger", Feld::Empfaenger, "&Empfänger *", nullptr},
    {"objektname", Feld::Objektname, "&Name *", "Anlage"},
    {"betreiber", Feld::Betreiber, "&Unternehmen *", "Anlage"},
    {"betreff", Feld::Betreff, "Be&treff", nullptr},
}};

// The header field for the attribute, or of the field; nullptr for none.
const KopfFeldLabel* FindKopfFeldLabel(std::string_view attribute);
const KopfFeldLabel* FindKopfFeldLabel(Feld feld);

// A label as running text names it: without the mnemonic mark and the required-field mark
// ("Anlass d. &Messung *" -> "Anlass d. Messung").
std::string PlainLabel(std::string_view label);

} // namespace tavir
