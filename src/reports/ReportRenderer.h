#pragma once

#include "document/XmlDocument.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportParameters.h"

#include <string>

namespace tavir {

// The HTML page (UTF-8) of a report over the data document. The stylesheet is compiled at its
// first use and kept; a report whose stylesheet is not embedded gives an empty page. Throws
// XmlError when the stylesheet or the run fails.
std::string RenderReportHtml(const XmlDocument& data, const XmlDocument& reference,
                             const ReportDefinition& report, const ReportParameters& parameters);

} // namespace tavir
