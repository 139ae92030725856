#pragma once

namespace tavir {

// The namespace of the functions the export stylesheet calls.
inline constexpr const char* kExportFunctionsNamespace = "urn:tavir-quantitativ:export";

// Makes known to libxslt, once for the process, the function of the export stylesheet:
//   messwerte(station, jahr, initDaten, mitTageswerten)
//       the serialised mw elements of the station (InterfaceValueElements), to be written with
//       disable-output-escaping
// It exists because a year of daily values makes hundreds of thousands of mw elements: built as
// a result tree, each one through a template call with its own lookups and sorts, they cost
// many times the parse of the report.
void RegisterExportFunctions();

} // namespace tavir
