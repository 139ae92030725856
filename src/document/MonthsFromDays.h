#pragma once

#include <libxml/tree.h>

#include <string>
#include <vector>

namespace tavir {

class XmlDocument;

// The days a month has in the year; February of an unknown year (0) has 28.
int DaysInMonth(int month, int year);

// The day's number in the year, from 1.
int DayOfYear(int month, int day, int year);

// A month and how many of its days are given.
struct DaysOfMonth {
    int month = 0;
    int days = 0;
    int daysInMonth = 0;
};

// A monthly value that the daily values of its month give.
struct MonthFromDays {
    int month = 0;
    std::string key;
    std::string value;
};

// What the daily values give for the months: for each month and quantity of the station without
// a monthly value, the day values as the check takes them, summed for a withdrawal or discharge
// and averaged for the other quantities, in the quantity's stored form; and the months of which
// days are missing.
struct MonthsFromDaysPlan {
    std::vector<MonthFromDays> values;
    std::vector<DaysOfMonth> incompleteMonths;
};
MonthsFromDaysPlan PlanMonthsFromDays(const xmlNode* station, const XmlDocument& reference,
                                      int beobachtungsjahr);

// Stores the plan's values into the monthly rows (a month without a row gets one), those of
// incomplete months only with withIncomplete. Returns the months filled, in order.
std::vector<int> StoreMonthsFromDays(xmlNode* station, const MonthsFromDaysPlan& plan,
                                     bool withIncomplete);

// A withdrawal or discharge, which is summed over days; the other quantities are averaged.
bool IsSummedQuantity(const std::string& key);

} // namespace tavir
