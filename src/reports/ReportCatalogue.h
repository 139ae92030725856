#pragma once

#include <span>
#include <string_view>

namespace tavir {

// One entry of the view window's report list.
struct ReportDefinition {
    std::string_view name; // as the list shows it
    int stylesheet;        // the number of its embedded stylesheet
    bool oneStation;       // shows the station chosen in the station list only
    bool pageBreakChoice;  // offers "Ausdruck mit Seitenumbruch je Messstelle"
};

// The seven reports and diagrams in the order of the list.
std::span<const ReportDefinition> ReportCatalogue();

// The report of that name, or nullptr.
const ReportDefinition* FindReport(std::string_view name);

} // namespace tavir
