#pragma once

#include <string>
#include <vector>

namespace tavir {

class XmlDocument;

// A station as the one-station pages are asked for it.
struct ReportStation {
    int id;
    std::string kennzahl; // as stored, without slashes
    std::string text;     // the code with its slashes, two blanks and the name
};

// Every station of the report in document order. A station without an ID is given one first,
// since the pages find their station by its ID.
std::vector<ReportStation> StationsForReports(XmlDocument& data);

} // namespace tavir
