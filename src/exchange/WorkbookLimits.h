#pragma once

#include <cstddef>

namespace tavir {

// The most bytes a file to import, and each part of a workbook unpacked, may have: many times
// what a year of values needs, and little enough to hold in memory.
constexpr long long kMaxImportMegabytes = 64;
constexpr std::size_t kMaxImportBytes = kMaxImportMegabytes * 1024 * 1024;

} // namespace tavir
