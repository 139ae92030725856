#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace tavir {

// The namespace of the functions the export stylesheet calls.
inline constexpr const char* kExportFunctionsNamespace = "urn:tavir-quantitativ:export";

// Makes known to libxslt, once for the process, the function of the export stylesheet:
//   messwerte(station, jahr, initDaten, mitTageswerten)
//       the serialised mw elements of the station (InterfaceValueElements), to be written with
//       disable-output-escaping
// It exists because a year of daily values makes hundreds of thousands of mw elements: built as
// a result tree, each one through a template call with its own lookups and sorts, they cost
// many times the parse of the report.
void RegisterExportFunctions();

// The month and the day of a point in time "TT.MM.JJJJ" as monat() and tag() read them: NaN
// where that part is no number.
double MonthOfPointInTime(std::string_view zp);
double DayOfPointInTime(std::string_view zp);

// A number as XPath's string() writes it, so that "3", "03" and " 3" name the same month and
// every text that is no number the same ("NaN").
std::string XPathNumberText(double number);

// The Attr of the first quantity of the reference data with the code that applies to the object
// kind, as $initDaten/Messgroesse/Z[@Code = $code and OA/@Text = $objektart][1]/@Attr finds it;
// empty when there is none.
std::string QuantityOfCode(const std::string& code, const std::string& objektart,
                           const xmlNode* initDaten);

// While it lives, the values that messwerte() writes on this thread may take at most bytes in the
// file; once they would take more, the stylesheet run fails and Exceeded() is true. Without one,
// they are not limited.
class ValueBytesLimit {
public:
    explicit ValueBytesLimit(std::uintmax_t bytes);
    ~ValueBytesLimit();
    ValueBytesLimit(const ValueBytesLimit&) = delete;
    ValueBytesLimit& operator=(const ValueBytesLimit&) = delete;

    bool Exceeded() const { return exceeded_; }

private:
    friend struct ValueBytesLimitAccess;

    std::uintmax_t bytesLeft_;
    bool exceeded_ = false;
    ValueBytesLimit* outer_;
};

} // namespace tavir
