#pragma once

#include <cstddef>

namespace tavir {

// The most bytes a text file to import may have: many times what a year of values needs, and
// little enough to hold in memory.
constexpr long long kMaxImportMegabytes = 64;
constexpr std::size_t kMaxImportBytes = kMaxImportMegabytes * 1024 * 1024;

// The most bytes one part of a workbook may unpack to. Parts are read piece by piece, so that
// what they hold, bounded by the cells, decides the memory, not their size. A sheet at the limit
// of cells, as spreadsheets write it with one or two hundred bytes a cell, stays well below it;
// an archive made to unpack to far more (a "zip bomb") is refused by the size it gives before
// anything is unpacked, and by the bytes unpacked once it lies about that size.
constexpr long long kMaxPartMegabytes = 512;
constexpr std::size_t kMaxPartBytes = kMaxPartMegabytes * 1024 * 1024;

} // namespace tavir
