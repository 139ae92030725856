#pragma once

namespace tavir {

// The namespace of the functions the report pages call.
inline constexpr const char* kReportFunctionsNamespace = "urn:tavir-quantitativ:report";

// Makes known to libxslt, once for the process, the functions of the report pages:
//   summe(nodes)    the sum of the nodes' texts that are numbers when their decimal comma is
//                   read as a point; 0 when none is
//   maximum(nodes)  the first node, in document order, whose number is greater than every
//                   earlier one's and not less than any later one's; empty when none is a number
//   tagessumme(zeilen, attr, monate)
//                   the sum (as summe) over the attribute named attr of those rows whose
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
// The first two exist because XSLT 1.0 can neither add up texts with a decimal comma nor keep a
// node it has found by sorting; the rows, because a page with a year of daily values for every
// station is too slow to build one template call per cell.
void RegisterReportFunctions();

} // namespace tavir
