// Each report and diagram page over the large report (200 stations with a year of daily values),
// against libxml2's parse of the same bytes; the goal is at most three parses per page.

#include "AgainstParse.h"
#include "ReportOnDisk.h"

#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlNodes.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportRenderer.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tavir {
namespace {

constexpr double kGoalPerParse = 3.0;

void RenderPage(benchmark::State& state, const ReportDefinition& report) {
    XmlDocument reference;
    XmlDocument data;
    if (!LoadReference(reference, state)) {
        return;
    }
    if (!OpenLargeReport(data, state)) {
        return;
    }
    // The pages of one station show the first, a well, which every diagram applies to; the
    // others show every station, as the view window asks them.
    ReportParameters parameters;
    parameters.p_Dateiname = SharedReport().Path();
    if (report.oneStation) {
        parameters.p_MsId =
            std::stoi(GetAttrText(SelectSingleNode(data.node(), "//messstelle"), "ID"));
    }
    std::size_t bytes = 0;
    AgainstParse(
        state, "",
        [&] {
            const auto start = BenchClock::now();
            try {
                bytes = RenderReportHtml(data, reference, report, parameters).size();
            } catch (const XmlError&) {
                return -1.0;
            }
            return bytes > 0 ? SecondsSince(start) : -1.0;
        },
        kGoalPerParse);
    state.counters["html_kb"] = static_cast<double>(bytes) / 1024.0;
}

const bool registered = [] {
    for (const ReportDefinition& report : ReportCatalogue()) {
        benchmark::RegisterBenchmark(
            ("ReportPage/" + std::string(report.name)).c_str(),
            [&report](benchmark::State& state) { RenderPage(state, report); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->UseManualTime();
    }
    return true;
}();

} // namespace
} // namespace tavir
