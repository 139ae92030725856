#pragma once

#include <optional>
#include <string>
#include <string_view>

// Text forms of dates, decimal numbers and station codes as the data document stores them. The
// document always writes a decimal comma; input may use comma or point. None of these functions
// depends on the process locale.

namespace tavir {

// Accepts D.M.YYYY (years 1000-9999, real calendar days, anything after the year ignored); on
// success rewrites the text as DD.MM.YYYY, otherwise leaves it unchanged.
bool CheckDate(std::string& text);
// The canonical text of the date of these numbers (as CheckDate writes it); nothing when CheckDate
// would refuse them.
std::optional<std::string> CanonicalDate(int day, int month, int year);

// Sign of a - b, by year, month and day; unreadable parts count as 0, nothing is validated.
int CompareDates(std::string_view a, std::string_view b);

void DecimalToComma(std::string& text);
void DecimalToPoint(std::string& text);

// True when the whole text (comma or point as separator) is one number; the empty text counts as
// 0. The value of the readable beginning is delivered in any case.
bool ParseNumber(std::string_view text, double& value);

// ParseNumber, and minimum <= value <= maximum.
bool CheckNumberRange(std::string_view text, double& value, double minimum, double maximum);

// Rounds a valid number to the precision when it has at least that many decimals and writes it
// with a decimal comma, an exponent or plus sign written out plainly; anything that is not a
// number stays as it is.
void FormatNumber(std::string& text, int precision);

// Checks a station code (13 digits, "/" anywhere allowed); on failure message receives the reason.
bool CheckKennzahl(std::string_view code, std::string& message);

// Rewrites a valid station code in its shown form 4110/7934/00001.
bool FormatKennzahl(std::string& code);

// Read a leading decimal number / integer the way atof / atoi do (leading blanks, sign, longest
// numeric prefix, 0 when none), independent of the process locale.
double LeadingDecimal(std::string_view text);
int LeadingInteger(std::string_view text);

} // namespace tavir
