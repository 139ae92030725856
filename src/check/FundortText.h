#pragma once

#include "check/Befund.h"

#include <string>

namespace tavir {

class XmlDocument;

// Where a finding lies, in words for a reader without the editor: "Kopfdaten",
// "Messstelle 4110/7934/00001, Monatswerte, März", "Messstelle Nr. 2, Messpunkte, Zeile 1",
// "Messstelle 4110/7934/00001, Jahresentnahme (m³/a)". Empty for a finding without a place.
// The places name elements by ID, so the document is the one the check ran on.
std::string FundortText(const XmlDocument& data, const XmlDocument& reference, const Fundort& ort);

} // namespace tavir
