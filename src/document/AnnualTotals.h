#pragma once

#include <libxml/tree.h>

#include <optional>
#include <string>
#include <string_view>

namespace tavir {

class XmlDocument;

// The annual totals of a station, in the text forms of their three fields: the annual withdrawal
// (or discharge), the maximum daily value and its day as "Tag.Monat.".
struct AnnualTotalsFields {
    std::string jahresentnahme;
    std::string maxTagesentnahme;
    std::string maxTag;

    bool operator==(const AnnualTotalsFields&) const = default;
};

// The withdrawal quantity (mg_Entn or mg_Abl) of the station with this ID, from the reference
// data; nullptr for no station or a station whose object kind records no withdrawal.
xmlNode* FindWithdrawalQuantity(const XmlDocument& data, const XmlDocument& reference,
                                int stationId);

// The station's stored totals of the quantity key (jahreswerte/mw, max_tageswerte/mw). The day
// shows what is stored of day and month, so that storing the fields again keeps both.
AnnualTotalsFields ReadAnnualTotals(const xmlNode* station, std::string_view key);

// Stores the typed fields as the station's totals of the quantity and returns them as the fields
// show them afterwards: numbers rounded to the quantity's precision with a decimal comma, the day
// without blanks or doubled points. An empty field removes its total; a day without a value is
// kept with a single blank as value. Containers are created only when something is stored.
AnnualTotalsFields WriteAnnualTotals(xmlNode* station, const XmlDocument& reference,
                                     const xmlNode* quantity, const AnnualTotalsFields& typed);

// What the computation of the annual withdrawal offers the user.
struct AnnualWithdrawalProposal {
    enum class Kind {
        // Nothing to take: show message.
        Message,
        // No daily value was needed: ask question (Yes/No) whether to take withoutDailyValues.
        Question,
        // Daily values stand in for missing months: let the user choose between both totals.
        Choice,
    };
    Kind kind = Kind::Message;
    std::string message;
    std::string question;
    // The months without monthly value by their short names, "Jul, Aug, Sep".
    std::string missingMonths;
    std::string withoutDailyValues;
    std::string withDailyValues;
    // Whether any month has a value; without one, the total with daily values is the one meant.
    bool anyMonthlyValue = false;
};

// Adds up the station's monthly values of the quantity; for each month without one, its daily
// values make up the second total. A value that is no number stops the computation with a
// message naming it, rather than counting it as a wrong amount.
AnnualWithdrawalProposal ComputeAnnualWithdrawal(const xmlNode* station,
                                                 const XmlDocument& reference,
                                                 const xmlNode* quantity);

// The sum of the station's monthly values of the quantity (its entry in the reference data) as
// the plausibility check takes them, written as the computation above writes it; nothing when
// the station has no monthly value of it or the check refuses one.
std::optional<std::string> MonthlyTotal(const xmlNode* station, const xmlNode* quantity);

// The largest daily value of the quantity in the year, and the question whether to take it.
struct MaxDailyProposal {
    // Not empty: nothing to take, show it.
    std::string message;
    std::string question;
    std::string value;
    std::string day;
};

// Of equal maxima the first in document order wins.
MaxDailyProposal FindMaxDailyWithdrawal(const xmlNode* station, const xmlNode* quantity);

} // namespace tavir
