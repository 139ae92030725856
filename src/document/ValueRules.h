#pragma once

#include "document/ReferenceData.h"

#include <libxml/tree.h>

#include <optional>
#include <string>
#include <string_view>

// How the values of a value row (mw) are stored and read back. The lists, the import, the check,
// the export and the hints go through these rules, so that none of them reads a text another way
// than the others. Water levels in NN+m are converted by LevelConversion, days typed into the
// daily list by DayText; both store their results through StoredValue.

namespace tavir {

// What a typed or imported value of a quantity with this precision stores: the text without
// blanks at both ends; a number with at least as many decimals as the precision rounded to
// exactly that many on its digits as written, a half away from zero, any number with a decimal
// comma (FormatNumber); text that is no number as it is, for the plausibility check to report.
std::string StoredValue(std::string_view typed, int precision);

// A computed number (a sum, a level in the other unit) in the stored form of the precision: first
// written with ten decimals, then rounded as StoredValue rounds; a result that rounds to nothing
// is 0, never "-0,00".
std::string StoredValueOf(double value, int precision);

// The number a text stands for (comma or point); nullopt for the empty text, for text that is no
// number as a whole, and for what no finite number is ("inf", "nan", 1e999).
std::optional<double> NumberOf(std::string_view text);

// A value as the plausibility check takes it for a quantity with these limits: the text without
// white space at its end (the check's reading), a number within the range, bounds included. The
// result is its stored form (StoredValue); nothing for the empty text and for any text the check
// refuses. Every reader that computes with values (the reports, the overview) takes them so.
std::optional<std::string> CheckedValue(std::string_view text, const MessgroesseLimits& limits);
// The number of that stored form, 0 for "-0".
std::optional<double> CheckedNumber(std::string_view text, const MessgroesseLimits& limits);

// An attribute as the check judges it: without white space at its end (the document keeps its
// text). Empty when the element lacks the attribute.
std::string ValueText(const xmlNode* element, std::string_view key);
// Its number; nullopt for no value or text that is no number.
std::optional<double> ValueNumber(const xmlNode* row, std::string_view key);

// The month (m) and the day (t) of a value row as the check and the export read them
// (DayOrMonthNumber); 0 for a text that is no number.
int RowMonth(const xmlNode* row);
int RowDay(const xmlNode* row);

} // namespace tavir
