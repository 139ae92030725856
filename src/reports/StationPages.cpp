/*
 * Pairs the number of stations with a function that renders the page of one range of them on
 * demand, so only that range is expanded at a time.
 */
#include "reports/StationPages.h"

#include "reports/ReportRenderer.h"
#include "reports/SelfContainedPage.h"
#include "reports/StationStore.h"

namespace tavir {

PagesOfStations StationPages(const StationStore& stations, const XmlDocument& reference,
                             const ReportDefinition& report, const ReportParameters& parameters,
                             const std::filesystem::path& programFolder) {
    return {stations.StationCount(),
            [&stations, &reference, &report, parameters, programFolder](int from, int to) {
                // A copy for each call, so the parts do not change each other's marks. The range
                // [0, 50) becomes the marks 1 to 50.
                ReportParameters part = parameters;
                part.p_TeilVon = from + 1;
                part.p_TeilBis = to;
                XmlDocument shown;
                shown.Replace(stations.Report(from, to));
                return MakeSelfContained(RenderReportHtml(shown, reference, report, part),
                                         programFolder);
            }};
}

} // namespace tavir
