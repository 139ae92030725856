#pragma once

#include <string>
#include <vector>

namespace tavir {

class XmlDocument;

// A value of an interface file that the way back into a report cannot place: its code names no
// quantity of its station's object kind, so the report would simply lack it.
struct UnplacedValue {
    long long station;     // the station's position in the file, from 1
    std::string kennzahl;  // as the file gives it
    std::string code;      // mg
    std::string zeitpunkt; // zp
};

std::vector<UnplacedValue> UnplacedInterfaceValues(const XmlDocument& interfaceFile,
                                                   const XmlDocument& reference);

} // namespace tavir
