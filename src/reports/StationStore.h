#pragma once

#include "document/XmlDocument.h"

#include <string>
#include <vector>

namespace tavir {

// A report held for printing in parts: its document with each station reduced to its element and
// attributes, and each station's content as its XML text. As a tree a station's values take some
// twenty times their text: a report of 800 stations would hold more than half a gigabyte while
// its page is made, where the page of a part needs only the part's stations.
class StationStore {
public:
    // Takes element out of its document when it is a station of the report's head, keeping its
    // place with its element and attributes only; for LoadFileForViewing while it parses.
    void Take(xmlNode* element);
    // Keeps data's content as the report, taking out what stations it still holds whole (of a
    // report loaded whole, or converted from an interface file). Throws XmlError when a station
    // could not be taken.
    void Hold(XmlDocument& data);

    int StationCount() const { return static_cast<int>(texts_.size()); }
    // The report with the content of the stations [from, to) only, in document order.
    XmlDocPtr Report(int from, int to) const;

private:
    XmlDocument report_;
    std::vector<std::string> texts_;
    bool failed_ = false;
};

} // namespace tavir
