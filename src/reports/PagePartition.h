#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tavir {

// A report page rendered with part marks (p_Teilmarken), cut into pages of whole stations that
// print on their own: the browser prints a thousand pages at once only with gigabytes, a few dozen
// with little. Every part has the page's head; the first also its heading and header table. A page
// without marks for at least one station is one part, the page itself.
class PagePartition {
public:
    // Parts hold stations until they reach about partBytes; each holds at least one station.
    PagePartition(std::string html, std::size_t partBytes);

    int Count() const { return static_cast<int>(firstStations_.size()); }
    // The page of part index (from 0).
    std::string Part(int index) const;

private:
    struct Piece {
        std::size_t begin;
        std::size_t end;
    };

    std::string html_;
    Piece head_{};    // up to the body's start
    Piece heading_{}; // the heading and header table
    Piece tail_{};    // the body's end
    std::vector<Piece> stations_;
    std::vector<std::size_t> firstStations_; // the first station of each part
};

} // namespace tavir
