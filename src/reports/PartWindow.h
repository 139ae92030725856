#pragma once

#include "reports/PagePartition.h"

#include <cstddef>
#include <functional>
#include <string>

namespace tavir {

// A report's page made a few stations at a time, so that neither the report nor its page need be
// held whole while it prints: page(from, to) is the page of the stations [from, to), rendered
// with part marks (p_Teilmarken) and self-contained, each station as in the page of all; the
// heading and header table count only in a page from the first station. A page made at once is
// one "station" that page(0, 1) gives once.
struct PagesOfStations {
    int stations;
    std::function<std::string(int from, int to)> page;
};

// The stations in sight while a report prints in parts: the page of those from the one a part
// begins in to as many as its end needs, cut into units (PagePartition); unit numbers count in it.
class PartWindow {
public:
    explicit PartWindow(const PagesOfStations& pages);

    const PagePartition& Partition() const { return partition_; }
    // Whether unit is the end of the report.
    bool IsReportEnd(int unit) const;
    // Makes the window hold the end of a part that goes on from unit at over bytes (PartEnd),
    // beginning with the station of unit first from then on, when it must move on for that.
    // Returns by how many units the numbers of the units kept moved down.
    int Reach(int first, int at, std::size_t bytes);

private:
    const PagesOfStations& pages_;
    int from_ = 0;
    int to_;
    PagePartition partition_;
};

} // namespace tavir
