#pragma once

#include "document/XmlDocument.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportParameters.h"

#include <string>

namespace tavir {

// The HTML page (UTF-8) of a report over the data document. The stylesheet is compiled at its
// first use and kept; a report whose stylesheet is not embedded gives an empty page. Throws
// XmlError when the stylesheet or the run fails. The page's scripts run only by the nonce it is
// given, a new one on every call (its Content-Security-Policy says so).
std::string RenderReportHtml(const XmlDocument& data, const XmlDocument& reference,
                             const ReportDefinition& report, const ReportParameters& parameters);

} // namespace tavir
