#pragma once

namespace tavir {

// The namespace of the functions the export stylesheet calls.
inline constexpr const char* kExportFunctionsNamespace = "urn:tavir-quantitativ:export";

// Makes known to libxslt, once for the process, the functions of the export stylesheet and of
// the way back:
//   messwerte(station, jahr, initDaten, mitTageswerten)
//       the serialised mw elements of the station (InterfaceValueElements), to be written with
//       disable-output-escaping
// It exists because a year of daily values makes hundreds of thousands of mw elements: built as
// a result tree, each one through a template call with its own lookups and sorts, they cost
// many times the parse of the report.
//   erste-je-zeitpunkt(mw, mitTag)
//       of the interface file's mw elements, the first of each month of their parent (of each
//       day with mitTag), read from zp as number() reads its parts; in document order
// It exists because the grouping with key() copies the whole group for each of its members, which
// is quadratic when a hostile file puts many values on one day.
void RegisterExportFunctions();

} // namespace tavir
