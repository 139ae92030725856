#pragma once

namespace tavir {

// The namespace of the functions the report pages call.
inline constexpr const char* kReportFunctionsNamespace = "urn:tavir-quantitativ:report";

// Makes known to libxslt, once for the process, the functions of the report pages. A groesse is
// a quantity's Messgroesse entry of the reference data; a value of it is read as the
// plausibility check reads it (StoredNumber): a number within its range, at the number of the
// form the check stores, and nothing else.
//   wert(text, groesse[, art])
//                   the number of the text as such a value (art 'max_tageswerte': with the
//                   range of that annual value); NaN when the check refuses it
//   summe(nodes, groesse)
//                   the sum of the nodes' values, rounded as a computed value is stored; 0
//                   when none is a number
//   maximum(nodes, groesse)
//                   the first node, in document order, whose number is greater than every
//                   earlier one's and not less than any later one's; empty when none is a number
//   tagessumme(zeilen, groesse, monate)
//                   the sum (as summe) over the quantity's attribute of those rows whose
//                   number(@m) is the number of none of the nodes monate, rows in document
//                   order
//   wertzeilen(liste, groessen, monate, jahr)
//                   the value rows of the table of a monatswerte or tageswerte element, as HTML
//                   to write without escaping (see ValueTableRows); groessen are the columns'
//                   Messgroesse entries, monate the reference list Monat, jahr the year
//   umbrechbar(text)
//                   the text as nodes for a table cell, its long words free to break anywhere
//                   (see BreakableText)
//   datumgueltig(zeile, jahr)
//                   true when the day t and month m of the first node, a daily row, make a date
//                   of the year jahr as the plausibility check reads them
// They exist because XSLT 1.0 can neither read a number as the check does, add up texts with a
// decimal comma, nor keep a node it has found by sorting; the rows, because a page with a year of
// daily values for every station is too slow to build one template call per cell.
void RegisterReportFunctions();

} // namespace tavir
