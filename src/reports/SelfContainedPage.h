#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// A diagram page loads Chart.js and the chart script from the program's folder. A page that is
// handed on as a file of its own carries both inline instead.

namespace tavir {

// The scripts a page may load from the program's folder, in the order the pages load them.
inline constexpr const char* kChartLibraryFile = "chart.min.js";
inline constexpr const char* kChartScriptFile = "Diagramme.js";

// The page with every <script> element that names one of the files above in its attribute
// data-tavir-skript replaced by an inline script holding that file from programFolder. A page
// without such elements comes back unchanged. Throws std::runtime_error with a German message
// (message::kScriptFileMissing) when a file cannot be read.
std::string MakeSelfContained(std::string_view html, const std::filesystem::path& programFolder);

} // namespace tavir
