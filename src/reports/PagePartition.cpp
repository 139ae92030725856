/*
 * Cuts a rendered report page at its marks into units, station blocks and table rows, and puts
 * runs of them together again as pages of their own. The constructor records only offsets into the
 * HTML it keeps. PartEnd chooses where a part stops by adding up those byte ranges, and Part
 * copies the head, the chosen units and the tail. The links Part inserts carry unit numbers, which
 * PartLinkUnit reads back from a target.
 */
#include "reports/PagePartition.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace tavir {
namespace {

// What Teilmarke in Seitenrahmen.xsl writes; page content cannot write it, nor any of the tags
// looked for here, as the page escapes every "<" of the data.
constexpr std::string_view kMark = "<!--tavir-teil-->";
constexpr std::string_view kRowsBegin = "<tbody>";
constexpr std::string_view kRowsEnd = "</tbody>";
constexpr std::string_view kRow = "<tr";
constexpr std::string_view kLinkScheme = "tavir-teil:";

} // namespace

PagePartition::PagePartition(std::string html, bool withHeading)
    : html_(std::move(html)), withHeading_(withHeading) {
    std::vector<std::size_t> marks;
    for (std::size_t at = html_.find(kMark); at != std::string::npos;
         at = html_.find(kMark, at + kMark.size())) {
        marks.push_back(at);
    }
    // The body's start, the first station and the content's end.
    if (marks.size() < 3) {
        // The whole page counts as head, and the single unit is an empty range at its end. Part
        // therefore returns the page unchanged, and without a link, since an empty piece has no
        // tag to put one behind.
        head_ = html_.size();
        headingBegin_ = headingEnd_ = tail_ = head_;
        units_.push_back({head_, 0, 0, false, true, head_});
        stationUnits_.push_back(0);
        return;
    }
    // With four marks, the first ends the head, the second and third each begin a station, and the
    // fourth ends the last station. The marks themselves fall outside the ranges copied.
    head_ = marks.front();
    headingBegin_ = head_ + kMark.size();
    headingEnd_ = marks[1];
    tail_ = marks.back() + kMark.size();
    for (std::size_t mark = 1; mark + 1 < marks.size(); ++mark) {
        stationUnits_.push_back(UnitCount());
        units_.push_back({marks[mark] + kMark.size(), 0, 0, false, true, marks[mark + 1]});
        AddRows(marks[mark] + kMark.size(), marks[mark + 1]);
    }
}

// The rows of the station's tables in [begin, end), each a unit.
void PagePartition::AddRows(std::size_t begin, std::size_t end) {
    const std::size_t stationEnd = end;
    for (std::size_t rows = html_.find(kRowsBegin, begin); rows < end;
         rows = html_.find(kRowsBegin, rows)) {
        // Searching backwards from the rows finds the tag of their own table. The range from there
        // to just behind "<tbody>" is what a part beginning at a row repeats.
        const std::size_t table = html_.rfind("<table", rows);
        rows += kRowsBegin.size();
        // Without a closing tag find gives npos, and the station's end bounds the rows instead.
        const std::size_t rowsEnd = std::min(html_.find(kRowsEnd, rows), end);
        bool first = true;
        for (std::size_t row = html_.find(kRow, rows); row < rowsEnd;
             row = html_.find(kRow, row + kRow.size())) {
            units_.push_back({row, table, rows, first, false, stationEnd});
            first = false;
        }
    }
}

// A unit reaches to the next one's begin, so a table's last row also carries whatever stands
// before the next table's first row. Before a station it stops at its own station's end, which
// leaves out the mark between them.
std::size_t PagePartition::End(int unit) const {
    const auto next = static_cast<std::size_t>(unit) + 1;
    if (next == units_.size()) {
        return units_.back().stationEnd;
    }
    return units_[next].station ? units_[unit].stationEnd : units_[next].begin;
}

// Head and tail count in every part, plus the heading or the repeated table head. With 200 bytes
// of these, stations of 500 and 400 bytes and a limit of 1000, the second station would make 1100,
// so the part ends before it. The station a part begins in is never split off, however large.
int PagePartition::PartEnd(int first, std::size_t partBytes) const {
    std::size_t bytes = head_ + (html_.size() - tail_) +
                        (first == 0 ? (withHeading_ ? headingEnd_ - headingBegin_ : 0)
                                    : units_[first].rows - units_[first].table);
    for (int unit = first; unit < UnitCount(); ++unit) {
        const Unit& at = units_[unit];
        if (at.station && unit > first && bytes + (at.stationEnd - at.begin) > partBytes) {
            return unit;
        }
        bytes += End(unit) - at.begin;
    }
    return UnitCount();
}

// With stations beginning at units 0, 4 and 9, unit 6 has 9 as the first begin after it, at index
// 2, and so belongs to station 1.
int PagePartition::StationOf(int unit) const {
    const auto after = std::upper_bound(stationUnits_.begin(), stationUnits_.end(), unit);
    return static_cast<int>(after - stationUnits_.begin()) - 1;
}

bool PagePartition::MayBegin(int unit) const {
    return !units_[unit].firstRow;
}

std::string PagePartition::Part(int first, int end, int linked) const {
    const auto text = [&](std::size_t begin, std::size_t stop) {
        return std::string_view(html_).substr(begin, stop - begin);
    };
    std::string page(text(0, head_));
    if (first == 0 && withHeading_) {
        page += text(headingBegin_, headingEnd_);
    }
    if (!units_[first].station) {
        page += text(units_[first].table, units_[first].rows);
    }
    for (int unit = first; unit < end; ++unit) {
        const std::string_view piece = text(units_[unit].begin, End(unit));
        // Inside the station's block, or the row's first cell: where the unit's ink begins.
        std::size_t inside = piece.find('>');
        // For a row the first ">" closes the row's tag and the second that of its first cell. A
        // link directly inside the row would not be valid table content.
        if (!units_[unit].station && inside != std::string_view::npos) {
            inside = piece.find('>', inside + 1);
        }
        if (unit < linked || inside == std::string_view::npos) {
            page += piece;
            continue;
        }
        page += piece.substr(0, inside + 1);
        page += "<a class=\"Teil\" href=\"" + PartLinkTarget(unit) + "\"></a>";
        page += piece.substr(inside + 1);
    }
    page += text(tail_, html_.size());
    return page;
}

std::string PartLinkTarget(int unit) {
    return std::string(kLinkScheme) + std::to_string(unit);
}

int PartLinkUnit(const std::string& target) {
    if (target.compare(0, kLinkScheme.size(), kLinkScheme) != 0) {
        return -1;
    }
    int unit = -1;
    const char* const end = target.data() + target.size();
    const auto [at, error] = std::from_chars(target.data() + kLinkScheme.size(), end, unit);
    // The number must fill the rest of the target: "tavir-teil:12" gives 12, "tavir-teil:12x"
    // gives -1.
    return error == std::errc() && at == end ? unit : -1;
}

} // namespace tavir
