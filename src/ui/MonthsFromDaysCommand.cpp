/*
 * Turns daily values into monthly ones in two steps, a plan and a store, with the dialogs in
 * between. The plan names the incomplete months, the user's answer decides whether they take part,
 * and the list of months the store returns decides both the closing message and the result.
 */
#include "ui/MonthsFromDaysCommand.h"

#include "app/Program.h"
#include "document/MessageNumbers.h"
#include "document/Messstelle.h"
#include "document/MonthsFromDays.h"
#include "document/ReferenceData.h"
#include "ui/UserDialogs.h"

#include <QStringList>

namespace tavir {
namespace {

QString MonthNames(const XmlDocument& reference, const std::vector<int>& months) {
    QStringList names;
    for (const int month : months) {
        names << ToQt(MonthName(reference, month));
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

bool FillMonthsFromDays(xmlNode* station, const XmlDocument& reference, UserDialogs& dialogs) {
    if (!station) {
        return false;
    }
    const MonthsFromDaysPlan plan =
        PlanMonthsFromDays(station, reference, BeobachtungsjahrOfMessstelle(station));
    // Stays true when the plan has no incomplete month, as no question is asked then.
    bool withIncomplete = true;
    if (!plan.incompleteMonths.empty()) {
        QStringList months;
        for (const DaysOfMonth& month : plan.incompleteMonths) {
            months << Message(message::kDaysOfMonth, {MonthName(reference, month.month),
                                                      static_cast<long long>(month.days),
                                                      static_cast<long long>(month.daysInMonth)});
        }
        // One question covers all incomplete months together. A No doesn't end the command: the
        // store still runs, without them.
        withIncomplete = dialogs.AskYesNo(Message(message::kComputeIncompleteMonthsQuestion,
                                                  {ToStd(months.join(QStringLiteral(", ")))}),
                                          false);
    }
    const std::vector<int> filled = StoreMonthsFromDays(station, plan, withIncomplete);
    // Judged by what was stored, not by the plan, so a No that leaves nothing to fill ends here
    // too.
    if (filled.empty()) {
        dialogs.ShowMessage(Message(message::kNoMonthToCompute));
        return false;
    }
    dialogs.ShowMessage(Message(message::kMonthsComputed, {ToStd(MonthNames(reference, filled))}));
    return true;
}

} // namespace tavir
