#pragma once

namespace tavir {

// The namespace of the functions the report pages call.
inline constexpr const char* kReportFunctionsNamespace = "urn:tavir-quantitativ:report";

// Makes known to libxslt, once for the process, the functions of the report pages:
//   summe(nodes)    the sum of the nodes' texts that are numbers when their decimal comma is
//                   read as a point; 0 when none is
//   maximum(nodes)  the first node, in document order, whose number is greater than every
//                   earlier one's and not less than any later one's; empty when none is a number
// They exist because XSLT 1.0 can neither add up texts with a decimal comma nor keep a node it
// has found by sorting.
void RegisterReportFunctions();

} // namespace tavir
