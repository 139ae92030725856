#pragma once

#include <libxml/tree.h>

namespace tavir {

class UserDialogs;
class XmlDocument;

// "Monatswerte aus Tageswerten berechnen": fills the station's months without monthly value from
// their daily values, asks before it fills a month of which days are missing, and says which
// months it filled. True when it changed the report.
bool FillMonthsFromDays(xmlNode* station, const XmlDocument& reference, UserDialogs& dialogs);

} // namespace tavir
