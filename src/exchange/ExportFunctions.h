#pragma once

#include <cstdint>
#include <string_view>

namespace tavir {

// The namespace of the functions the export stylesheet calls.
inline constexpr const char* kExportFunctionsNamespace = "urn:tavir-quantitativ:export";

// Makes known to libxslt, once for the process, the functions of the export stylesheet and of
// the way back:
//   messwerte(station, jahr, initDaten, mitTageswerten)
//       the serialised mw elements of the station (InterfaceValueElements), to be written with
//       disable-output-escaping
// It exists because a year of daily values makes hundreds of thousands of mw elements: built as
// a result tree, each one through a template call with its own lookups and sorts, they cost
// many times the parse of the report.
//   erste-je-zeitpunkt(mw, mitTag)
//       of the interface file's mw elements, the first of each month of their parent (of each
//       day with mitTag), read from zp as number() reads its parts; in document order
//   monat(zp), tag(zp)
//       the month and the day of a point in time "TT.MM.JJJJ" as number() reads those parts
//   messgroesse(code, objektart, initDaten)
//       the Attr of the first quantity of the reference data with the code (an attribute node)
//       that applies to the object kind; empty when there is none
// The others exist because the grouping with key() copies the whole group for each of its
// members, which is quadratic when a hostile file puts many values on one day, XPath's string
// functions allocate a buffer of kilobytes at each call, and a query for the quantity at every
// value builds node-sets and strings for every row of the reference data.
void RegisterExportFunctions();

// The month and the day of a point in time "TT.MM.JJJJ" as monat() and tag() read them: NaN
// where that part is no number.
double MonthOfPointInTime(std::string_view zp);
double DayOfPointInTime(std::string_view zp);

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
