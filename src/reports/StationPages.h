#pragma once

#include "reports/PartWindow.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportParameters.h"

#include <filesystem>

namespace tavir {

class StationStore;
class XmlDocument;

// The page of a report of all stations (rendered with part marks and self-contained, as
// MakeSelfContained makes it with programFolder) from the stations held in stations, those of a
// part at a time. The pages keep references to stations, reference and report.
PagesOfStations StationPages(const StationStore& stations, const XmlDocument& reference,
                             const ReportDefinition& report, const ReportParameters& parameters,
                             const std::filesystem::path& programFolder);

} // namespace tavir
