/*
 * Keeps the reports in a constant table and hands out views of it, which stay valid as long as the
 * program runs.
 */
#include "reports/ReportCatalogue.h"

#include <algorithm>
#include <array>

namespace tavir {
namespace {

// Two entries share stylesheet 158 and differ in their flags, so the name identifies a report and
// the stylesheet number does not.
constexpr std::array<ReportDefinition, 7> kReports{{
    {"Report - Messpunkte", 148, false, true},
    {"Report - Monatswerte", 145, false, true},
    {"Report - Tageswerte", 158, false, true},
    {"Report - Tageswerte pro Messstelle", 158, true, false},
    {"Diagramm - Monatswerte", 146, true, false},
    {"Diagramm - Monatswerte (Wasserstandvergleich)", 156, true, false},
    {"Diagramm - Tageswerte", 147, true, false},
}};

} // namespace

std::span<const ReportDefinition> ReportCatalogue() {
    return kReports;
}

const ReportDefinition* FindReport(std::string_view name) {
    const auto found = std::ranges::find(kReports, name, &ReportDefinition::name);
    return found == kReports.end() ? nullptr : &*found;
}

} // namespace tavir
