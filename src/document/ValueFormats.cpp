#include "document/ValueFormats.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

// Numbers are read and written with from_chars / to_chars because the application runs under the
// user's locale, where strtod and printf would expect and write a decimal comma.

namespace tavir {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The blanks that strtod and scanf skip in the "C" locale.
std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    return std::min(text.find_first_not_of(" \t\n\v\f\r", pos), text.size());
}

// Reads an optionally signed decimal integer at pos as scanf's "%d" does, clamped to int; on
// success advances pos past it. Leaves value and pos alone when there are no digits.
bool ScanInteger(std::string_view text, std::size_t& pos, int& value) {
    auto at = SkipBlanks(text, pos);
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    if (at == text.size() || !IsDigit(text[at])) {
        return false;
    }
    long long magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data() + at, text.data() + text.size(), magnitude);
    if (error == std::errc::result_out_of_range) {
        magnitude = std::numeric_limits<long long>::max();
    }
    value = static_cast<int>(std::clamp<long long>(negative ? -magnitude : magnitude,
                                                   std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
    pos = static_cast<std::size_t>(end - text.data());
    return true;
}

// from_chars leaves the value alone when a number is out of range, where strtod yields HUGE_VAL or
// 0: the decimal exponent of the first significant digit tells the two apart.
bool TooLarge(std::string_view number) {
    const auto exponentMark = number.find_first_of("eE");
    int exponent = 0;
    if (exponentMark != std::string_view::npos) {
        std::size_t pos = exponentMark + 1;
        ScanInteger(number, pos, exponent);
    }
    const auto mantissa = number.substr(0, exponentMark);
    const auto point = std::min(mantissa.find('.'), mantissa.size());
    const auto first = mantissa.find_first_not_of("0.");
    const long long position =
        static_cast<long long>(point) - static_cast<long long>(first) - (first < point ? 1 : 0);
    return position + exponent >= 0;
}

struct DecimalScan {
    double value = 0.0;
    std::size_t end = 0; // 0 when nothing could be read, as strtod's end pointer
};

// The longest beginning of text that strtod would convert (decimal syntax, inf and nan).
DecimalScan ScanDecimal(std::string_view text) {
    auto at = SkipBlanks(text, 0);
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    // from_chars takes a minus of its own, which would allow a second sign.
    if (first == last || *first == '-') {
        return {};
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::invalid_argument) {
        return {};
    }
    if (error == std::errc::result_out_of_range) {
        value = TooLarge(std::string_view(first, end)) ? HUGE_VAL : 0.0;
    }
    return {negative ? -value : value, static_cast<std::size_t>(end - text.data())};
}

struct DateParts {
    int day = 0;
    int month = 0;
    int year = 0;
};

// Reads "%d.%d.%d" as sscanf does: it stops at the first mismatch, later parts stay 0.
DateParts ReadDate(std::string_view text) {
    DateParts parts;
    int* const fields[] = {&parts.day, &parts.month, &parts.year};
    std::size_t pos = 0;
    for (int* field : fields) {
        if (field != fields[0]) {
            if (pos == text.size() || text[pos] != '.') {
                break;
            }
            ++pos;
        }
        if (!ScanInteger(text, pos, *field)) {
            break;
        }
    }
    return parts;
}

int DaysInMonth(int month, int year) {
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

long long DateKey(std::string_view text) {
    const auto parts = ReadDate(text);
    return parts.year * 10000LL + parts.month * 100LL + parts.day;
}

std::string TwoDigits(int number) {
    std::string digits = std::to_string(number);
    if (number < 10) {
        digits.insert(digits.begin(), '0');
    }
    return digits;
}

// The number of the message that says why a code without "/" is invalid, 0 when it is valid.
int KennzahlFault(std::string_view digits) {
    if (digits.size() != 13 || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
        return message::kKennzahlFormUngueltig;
    }
    if (LeadingInteger(digits.substr(0, 4)) < 1000) {
        return message::kKennzahlObjektartUngueltig;
    }
    const int mapSheet = LeadingInteger(digits.substr(4, 4));
    if (mapSheet < 5326 || mapSheet > 9930) {
        return message::kKennzahlTk25Ungueltig;
    }
    return LeadingInteger(digits.substr(8)) > 0 ? 0 : message::kKennzahlLfdNummerUngueltig;
}

} // namespace

bool CheckDate(std::string& text) {
    const auto [day, month, year] = ReadDate(text);
    std::optional<std::string> canonical = CanonicalDate(day, month, year);
    if (canonical) {
        text = std::move(*canonical);
    }
    return canonical.has_value();
}

std::optional<std::string> CanonicalDate(int day, int month, int year) {
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1000 || year > 9999 ||
        day > DaysInMonth(month, year)) {
        return std::nullopt;
    }
    return TwoDigits(day) + "." + TwoDigits(month) + "." + std::to_string(year);
}

int CompareDates(std::string_view a, std::string_view b) {
    const auto keyA = DateKey(a);
    const auto keyB = DateKey(b);
    return keyA > keyB ? 1 : (keyA < keyB ? -1 : 0);
}

void DecimalToComma(std::string& text) {
    std::replace(text.begin(), text.end(), '.', ',');
}

void DecimalToPoint(std::string& text) {
    std::replace(text.begin(), text.end(), ',', '.');
}

bool ParseNumber(std::string_view text, double& value) {
    std::string copy(text);
    DecimalToPoint(copy);
    const auto scan = ScanDecimal(copy);
    value = scan.value;
    return scan.end == copy.size();
}

bool CheckNumberRange(std::string_view text, double& value, double minimum, double maximum) {
    return ParseNumber(text, value) && minimum <= value && value <= maximum;
}

namespace {

bool AllDigits(std::string_view text) {
    return std::ranges::all_of(text, IsDigit);
}

// Whether FormatNumber would leave the text as it is, told without reading it as a number (the
// check asks at every value): digits with an optional minus and a decimal comma, either with
// fewer decimals than the precision, which stay as written, or with exactly that many after a
// whole number without leading zeros, which the rounding writes back alike.
bool IsOwnStoredForm(std::string_view text, int precision) {
    const std::string_view number = text.substr(text.starts_with('-') ? 1 : 0);
    const std::size_t comma = number.find(',');
    const std::string_view whole = number.substr(0, comma);
    const std::string_view decimals =
        comma == std::string_view::npos ? std::string_view() : number.substr(comma + 1);
    if (whole.empty() || !AllDigits(whole) || !AllDigits(decimals)) {
        return false;
    }
    if (comma == std::string_view::npos || static_cast<int>(decimals.size()) < precision) {
        return true;
    }
    return static_cast<int>(decimals.size()) == precision && precision > 0 &&
           (whole == "0" || whole.front() != '0');
}

// A plain number ([blanks][-]digits[.digits], at least one digit) rounded on its digits as
// written to exactly that many decimals, a half away from zero: 2.675 gives 2.68, as a
// spreadsheet shows it, where printf would round the binary value 2.67499999... down.
std::string RoundedAsWritten(std::string_view number, std::size_t decimals) {
    number.remove_prefix(SkipBlanks(number, 0));
    const bool negative = number.starts_with('-');
    number.remove_prefix(negative ? 1 : 0);
    const std::size_t point = number.find('.');
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    std::string digits(number.substr(0, point));
    const std::size_t wholeDigits = digits.size();
    digits += fraction.substr(0, decimals);
    digits.append(wholeDigits + decimals - digits.size(), '0');
    std::size_t whole = wholeDigits;
    if (fraction.size() > decimals && fraction[decimals] >= '5') {
        auto digit = digits.rbegin();
        for (; digit != digits.rend() && *digit == '9'; ++digit) {
            *digit = '0';
        }
        if (digit == digits.rend()) {
            digits.insert(digits.begin(), '1');
            ++whole;
        } else {
            ++*digit;
        }
    }
    const std::size_t leadingZeros =
        std::min(digits.find_first_not_of('0'), whole == 0 ? 0 : whole - 1);
    std::string text = negative ? "-" : "";
    text += whole == 0 ? std::string("0") : digits.substr(leadingZeros, whole - leadingZeros);
    if (decimals > 0) {
        text += '.';
        text += digits.substr(whole);
    }
    return text;
}

} // namespace

void FormatNumber(std::string& text, int precision) {
    if (IsOwnStoredForm(text, precision)) {
        return;
    }
    double value = 0.0;
    // A number beyond any double stays as typed; the check reports it as out of range.
    if (!ParseNumber(text, value) || !std::isfinite(value)) {
        return;
    }
    DecimalToPoint(text);
    // An exponent or a plus sign is written out plainly ("1e3" becomes "1000"), in the fewest
    // digits that give the same number, so that every reader of the document sees that number.
    if (text.find_first_of("eE+") != std::string::npos) {
        char plain[512];
        const auto written =
            std::to_chars(plain, plain + sizeof plain, value, std::chars_format::fixed);
        if (written.ec == std::errc()) {
            text.assign(plain, written.ptr);
        }
    }
    const auto point = text.find('.');
    const auto decimals = static_cast<std::size_t>(std::max(precision, 0));
    // The point counts too, so this holds when the text has at least `precision` decimals.
    const auto fromPoint = point == std::string::npos ? 0 : text.size() - point;
    if (fromPoint > decimals) {
        text = RoundedAsWritten(text, decimals);
    }
    DecimalToComma(text);
}

bool CheckKennzahl(std::string_view code, std::string& message) {
    std::string digits(code);
    std::erase(digits, '/');
    const int fault = KennzahlFault(digits);
    if (fault != 0) {
        message = MessageText(fault);
    }
    return fault == 0;
}

bool FormatKennzahl(std::string& code) {
    std::string message;
    if (!CheckKennzahl(code, message)) {
        return false;
    }
    std::erase(code, '/');
    code = code.substr(0, 4) + '/' + code.substr(4, 4) + '/' + code.substr(8);
    return true;
}

double LeadingDecimal(std::string_view text) {
    return ScanDecimal(text).value;
}

int LeadingInteger(std::string_view text) {
    int value = 0;
    std::size_t pos = 0;
    ScanInteger(text, pos, value);
    return value;
}

} // namespace tavir
