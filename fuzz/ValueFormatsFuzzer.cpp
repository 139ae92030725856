// The text forms of dates, numbers and station codes: every reader and writer, and the
// properties that hold between them.

#include "FuzzSupport.h"

#include "document/ValueFormats.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>

namespace tavir {
namespace {

// The abort is what makes the fuzzer keep the input; the text is printed beside the property it
// broke.
void Require(bool holds, const char* property, std::string_view input) {
    if (!holds) {
        std::cerr << property << ": \"" << input << "\"\n";
        std::abort();
    }
}

// CheckDate may rewrite its argument, so it works on a copy and the original stays available for
// comparison.
void Dates(const std::string& a, const std::string& b) {
    std::string date = a;
    if (CheckDate(date)) {
        Require(date.size() == 10 && date[2] == '.' && date[5] == '.', "DD.MM.YYYY", a);
        std::string again = date;
        Require(CheckDate(again) && again == date, "a checked date checks to itself", a);
        Require(CompareDates(date, a) == 0, "the checked date is the same day", a);
    } else {
        Require(date == a, "a refused date stays unchanged", a);
    }
    Require(CompareDates(a, a) == 0, "a date equals itself", a);
    // Compares the exact results, not just their signs: if one order gives 1, the other has to
    // give -1.
    Require(CompareDates(a, b) == -CompareDates(b, a), "comparison is antisymmetric", a + "|" + b);
}

// Tells whether b can be a rounded to the given number of decimals. NaN matches only NaN, and an
// infinity only the same infinity, since the subtraction below would give NaN for two equal
// infinities.
bool Close(double a, double b, int precision) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    if (std::isinf(a) || std::isinf(b)) {
        return a == b;
    }
    // Rounding moves a value by at most half a unit of the last place, 0.005 for precision 2. The
    // slack covers binary representation error and grows with the value, to roughly 0.0000009 at
    // 1e9.
    const double step = std::pow(10.0, -precision) / 2;
    const double slack = 4 * std::numeric_limits<double>::epsilon() * std::max(std::abs(a), 1.0);
    return std::abs(a - b) <= step + slack;
}

void Numbers(const std::string& text, int precision) {
    double value = 0.0;
    const bool number = ParseNumber(text, value);
    std::string formatted = text;
    FormatNumber(formatted, precision);
    // A text beyond any double is no number to format either; the check reports its range.
    if (!number || !std::isfinite(value)) {
        Require(formatted == text, "FormatNumber leaves a non-number as it is", text);
        return;
    }
    // The decimal separator written is the comma, and ParseNumber has to read that form back.
    Require(formatted.find('.') == std::string::npos, "a formatted number has no point", text);
    double again = 0.0;
    Require(ParseNumber(formatted, again), "a formatted number is a number", text);
    Require(Close(value, again, precision), "formatting keeps the value within the precision",
            text);
    std::string twice = formatted;
    FormatNumber(twice, precision);
    Require(twice == formatted, "a formatted number formats to itself", text);

    // Texts with a comma are left out, so the two readers are compared only where no decimal comma
    // is involved.
    if (text.find(',') == std::string::npos) {
        const double leading = LeadingDecimal(text);
        Require(leading == value || (std::isnan(leading) && std::isnan(value)),
                "LeadingDecimal reads a whole number as ParseNumber", text);
    }
    double ranged = 0.0;
    // Both bounds belong to the range, so exactly 1e9 is accepted.
    Require(CheckNumberRange(text, ranged, -1e9, 1e9) == (value >= -1e9 && value <= 1e9),
            "the range check is ParseNumber and the bounds", text);
}

void Kennzahlen(const std::string& code) {
    std::string message;
    const bool valid = CheckKennzahl(code, message);
    Require(valid == message.empty(), "a refused code has a reason", code);
    std::string shown = code;
    Require(FormatKennzahl(shown) == valid, "FormatKennzahl accepts what CheckKennzahl does", code);
    if (valid) {
        // Thirteen digits and two slashes make 15 characters: groups of 4, 4 and 5 put the slashes
        // at positions 4 and 9.
        Require(shown.size() == 15 && shown[4] == '/' && shown[9] == '/', "4110/7934/00001", code);
        std::string again = shown;
        Require(FormatKennzahl(again) && again == shown, "a shown code formats to itself", code);
    } else {
        Require(shown == code, "a refused code stays unchanged", code);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // The number is taken from the end of the input and the strings from its front, so changing
    // the last byte changes the precision and leaves the start of the text alone.
    const int precision = input.ConsumeIntegralInRange(0, 6);
    const std::string a = input.ConsumeRandomLengthString(64);
    const std::string b = input.ConsumeRemainingBytesAsString();

    Dates(a, b);
    Numbers(a, precision);
    Kennzahlen(a);

    std::string comma = a;
    DecimalToComma(comma);
    Require(comma.find('.') == std::string::npos, "DecimalToComma leaves no point", a);
    std::string point = a;
    DecimalToPoint(point);
    Require(point.find(',') == std::string::npos, "DecimalToPoint leaves no comma", a);
    // The result is not compared with anything; the call only has to return without a crash.
    LeadingInteger(a);
    return 0;
}

} // namespace tavir
