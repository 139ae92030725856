#pragma once

#include "batch/DateiPruefung.h"

#include <string>
#include <string_view>

namespace tavir {

// One line per finding, so that a log can be searched line by line: the line breaks of a
// message become single blanks.
std::string OneLine(std::string_view text);

// Carriage return, tab and line feed shown as "\r", "\t" and "\n", so that a value or a file
// name cannot break or hide a line.
std::string Visible(std::string_view text);

// "DATEI: Ort: Text", or "DATEI: Text" for a text without a place, a hint as "DATEI: Ort:
// Hinweis: Text"; one line each, with its line feed; file name, place and text shown Visible.
std::string PruefZeilen(std::string_view file, const DateiErgebnis& ergebnis);

// The same entries as objects of one JSON array, one a line, separated by ",\n"; first: they
// open the array, else a separator comes before them. An object: {"datei": ..., "art": "befund"
// | "bestanden" | "abgelehnt" | "hinweis", "meldung": ... (line breaks kept), "ort": {"bereich":
// ..., "gruppe": ..., "feld": ..., "messstelle": 2, "kennzahl": ..., "zeile": ..., "spalte": ...}
// without its empty parts, or null}.
std::string PruefJson(std::string_view file, const DateiErgebnis& ergebnis, bool first);

} // namespace tavir
