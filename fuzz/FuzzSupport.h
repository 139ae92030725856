#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tavir {

class XmlDocument;

// The year the check takes as the current one: fixed, so that an input behaves the same on any
// day.
constexpr int kFuzzYear = 2025;

// The reference data the program ships, loaded once per process.
const XmlDocument& FuzzReference();

inline std::string_view FuzzBytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Aborts when a loaded document holds what loading refuses: entities or attribute defaults of a
// document type declaration, or an element with more attributes than the bound.
void RequireTheRefusalsHeld(const XmlDocument& document);

// The batch check of a loaded report: empty attributes removed, every finding collected, each
// place described, and both questions the export asks before it writes; a report that passes is
// exported, and the way back must read the file. An XmlError of the
// document layer ends the check as it ends the program's.
void CheckWholeReport(XmlDocument& data);

} // namespace tavir
