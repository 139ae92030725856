#pragma once

#include <libxml/tree.h>

#include <string>
#include <string_view>
#include <vector>

namespace tavir {

class XmlDocument;

// Range, precision and input width of a measured quantity; all 0 when the reference data has
// no such range.
struct MessgroesseLimits {
    double minimum = 0.0;
    double maximum = 0.0;
    int precision = 0;
    int width = 0;
};

// The range of the quantity key (mg_Entn, ...); with extraInfo the range of that annual value.
MessgroesseLimits GetMessgroesseLimits(const XmlDocument& reference, std::string_view key,
                                       std::string_view extraInfo = {});
// The same of a quantity's entry (a Messgroesse row), as the report pages hand it over.
MessgroesseLimits LimitsOfMessgroesse(const xmlNode* messgroesse, std::string_view extraInfo = {});

// A code list of the reference data (Auftraggeber, Anlass, Empfaenger, Messpunktart, Monat,
// Messgroesse) and its rows in document order.
xmlNode* ReferenceList(const XmlDocument& reference, std::string_view listName);
std::vector<xmlNode*> ReferenceRows(const XmlDocument& reference, std::string_view listName);

// The row of a code list with this Code, or nullptr.
xmlNode* FindReferenceRow(const XmlDocument& reference, std::string_view listName,
                          std::string_view code);

// The month's name in the reference data ("Januar" for 1); empty for a number it does not list.
std::string MonthName(const XmlDocument& reference, int month);

// Measured quantities that apply to a station object kind, in reference order.
std::vector<xmlNode*> MessgroessenOfObjektart(const XmlDocument& reference, int objektart);
xmlNode* FindMessgroesse(const XmlDocument& reference, std::string_view key);
bool MessgroesseApplies(const XmlDocument& reference, std::string_view key, int objektart);
// The withdrawal quantity (mg_Entn or mg_Abl) of an object kind, or nullptr.
xmlNode* EntnahmeMessgroesse(const XmlDocument& reference, int objektart);
// Label of an annual value ("jahreswerte" or "max_tageswerte") of a quantity; empty when none.
std::string AnnualValueLabel(const xmlNode* messgroesse, std::string_view extraInfo);

} // namespace tavir
