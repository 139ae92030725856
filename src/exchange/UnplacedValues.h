#pragma once

#include <string>
#include <vector>

namespace tavir {

class XmlDocument;

// A value of an interface file that the way back into a report does not keep as the file gives
// it: its code names no quantity of its station's object kind, its time unit and kind of value
// are not those of the report, it lies in another year than the file's, its unit is not the
// quantity's, or the file gives its quantity and point in time once before. The report would
// lack it, or hold it as something else, without a word.
struct UnplacedValue {
    long long station;    // the station's position in the file, from 1
    std::string kennzahl; // as the file gives it
    std::string meldung;  // what happens to the value, for the user
};

// In the order of the file; one entry for each such value, naming its first reason. A file this
// program exported has none.
std::vector<UnplacedValue> UnplacedInterfaceValues(const XmlDocument& interfaceFile,
                                                   const XmlDocument& reference);

} // namespace tavir
