/*
 * Cuts a page at its marks and puts the pieces together again as smaller pages. The constructor
 * searches the text once, keeps only offsets into html_ and groups the stations in order; Part
 * then copies the pieces for one group. The offsets hold only while html_ stays unchanged.
 */
#include "reports/PagePartition.h"

#include <string_view>

namespace tavir {
namespace {

// What Teilmarke in Seitenrahmen.xsl writes; page content cannot write it, as the page escapes
// every "<" of the data.
constexpr std::string_view kMark = "<!--tavir-teil-->";

} // namespace

PagePartition::PagePartition(std::string html, std::size_t partBytes) : html_(std::move(html)) {
    std::vector<std::size_t> marks;
    for (std::size_t at = html_.find(kMark); at != std::string::npos;
         at = html_.find(kMark, at + kMark.size())) {
        marks.push_back(at);
    }
    // The body's start, the first station and the content's end.
    if (marks.size() < 3) {
        // With stations_ left empty, Part returns head_, here the whole text, for whatever index;
        // the single entry makes Count 1.
        head_ = {0, html_.size()};
        firstStations_.push_back(0);
        return;
    }
    const auto after = [&](std::size_t mark) { return marks[mark] + kMark.size(); };
    head_ = {0, marks.front()};
    heading_ = {after(0), marks[1]};
    // The first mark only opens the heading and the last only opens the tail, so four marks give
    // two stations.
    for (std::size_t mark = 1; mark + 1 < marks.size(); ++mark) {
        stations_.push_back({after(mark), marks[mark + 1]});
    }
    tail_ = {after(marks.size() - 1), html_.size()};

    const std::size_t frame = (head_.end - head_.begin) + (tail_.end - tail_.begin);
    std::size_t bytes = frame + (heading_.end - heading_.begin);
    firstStations_.push_back(0);
    for (std::size_t station = 0; station < stations_.size(); ++station) {
        const std::size_t size = stations_[station].end - stations_[station].begin;
        // The first test keeps a part from closing while it is empty, so a station larger than
        // partBytes still gets a part. With a frame of 100, no heading, a limit of 1000 and
        // stations of 500, 300 and 400, the first two make 900; the third would make 1300 and
        // starts the next part at 100 + 400.
        if (station > firstStations_.back() && bytes + size > partBytes) {
            firstStations_.push_back(station);
            bytes = frame;
        }
        bytes += size;
    }
}

std::string PagePartition::Part(int index) const {
    const auto text = [&](const Piece& piece) {
        return std::string_view(html_).substr(piece.begin, piece.end - piece.begin);
    };
    if (stations_.empty()) {
        return std::string(text(head_));
    }
    const auto part = static_cast<std::size_t>(index);
    const std::size_t first = firstStations_[part];
    const std::size_t end =
        part + 1 < firstStations_.size() ? firstStations_[part + 1] : stations_.size();
    std::string page(text(head_));
    if (part == 0) {
        page += text(heading_);
    }
    for (std::size_t station = first; station < end; ++station) {
        page += text(stations_[station]);
    }
    page += text(tail_);
    return page;
}

} // namespace tavir
