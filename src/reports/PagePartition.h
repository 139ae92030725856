#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tavir {

// A report page rendered with part marks (p_Teilmarken), cut into parts that print on their own:
// the browser prints a thousand pages at once only with gigabytes, a few dozen with little.
//
// A part begins at a unit, a station's block or a row of one of its tables, and ends before a
// station (or with the page). Every part has the page's head; the first also its heading and
// header table; one that begins at a row opens that row's table with its head again, as a
// printed page does where a table goes on. So a part can begin where the page before it ended
// (PartLinkTarget), and the parts' pages flow as in one piece. A page without marks for at least
// one station is one part of one unit, the page itself.
class PagePartition {
public:
    // withHeading false: the page goes on a page before it (PagesOfStations), and no part has
    // the heading and header table.
    explicit PagePartition(std::string html, bool withHeading = true);

    int UnitCount() const { return static_cast<int>(units_.size()); }
    std::size_t Bytes() const { return html_.size(); }
    // The station (from 0, in the page) that unit belongs to, and the unit of its block.
    int StationOf(int unit) const;
    int StationUnit(int station) const { return stationUnits_[station]; }
    // Where a part beginning at unit first ends (a station's unit, or UnitCount): after about
    // partBytes, at least one station further.
    int PartEnd(int first, std::size_t partBytes) const;
    // Whether a part may begin at unit: not at the first row of a table, which belongs on the
    // page of its station's block.
    bool MayBegin(int unit) const;
    // The page of units [first, end). From unit linked on, each unit carries an empty link to
    // PartLinkTarget(unit), so that the printed document tells on which page each begins.
    std::string Part(int first, int end, int linked) const;

private:
    struct Unit {
        std::size_t begin;
        std::size_t table;      // a row: where its table begins
        std::size_t rows;       // a row: where its table's rows begin
        bool firstRow;          // the first row of its table
        bool station;           // a station's block
        std::size_t stationEnd; // where its station ends
    };

    void AddRows(std::size_t begin, std::size_t end);
    std::size_t End(int unit) const;

    std::string html_;
    bool withHeading_;
    std::vector<int> stationUnits_;
    std::size_t head_ = 0;         // the head ends
    std::size_t headingBegin_ = 0; // the heading begins
    std::size_t headingEnd_ = 0;   // the heading ends
    std::size_t tail_ = 0;         // the body's end begins
    std::vector<Unit> units_;
};

// The link target (the URI) by which unit is known in a printed part.
std::string PartLinkTarget(int unit);
// The unit of a link target; -1 when it is none.
int PartLinkUnit(const std::string& target);

} // namespace tavir
