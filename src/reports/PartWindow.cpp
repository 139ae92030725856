/*
 * Moves a window of stations along the report, rendering its page anew whenever a part's end might
 * lie beyond it. The caller's PagesOfStations is held by reference and must outlive the window.
 */
#include "reports/PartWindow.h"

#include <algorithm>

namespace tavir {

PartWindow::PartWindow(const PagesOfStations& pages)
    : pages_(pages), to_(std::min(pages.stations, 1)), partition_(pages.page(0, to_)) {}

bool PartWindow::IsReportEnd(int unit) const {
    return to_ == pages_.stations && unit == partition_.UnitCount();
}

int PartWindow::Reach(int first, int at, std::size_t bytes) {
    int moved = 0;
    // Twice as many stations more each time: a part may hold many small ones.
    for (int more = 1;
         to_ < pages_.stations && partition_.PartEnd(at - moved, bytes) == partition_.UnitCount();
         more *= 2) {
        // Stations before the one holding first are dropped, and their units come off every
        // number. Later rounds drop none, as that station is then the window's first.
        const int station = partition_.StationOf(first - moved);
        moved += partition_.StationUnit(station);
        from_ += station;
        to_ = std::min(pages_.stations, to_ + more);
        partition_ = PagePartition(pages_.page(from_, to_), from_ == 0);
    }
    return moved;
}

} // namespace tavir
