/*
 * Builds the list of meanings a clipboard column can be given, for one object kind and either
 * daily or monthly values. The list starts with the entry for a column that is not taken, followed
 * by the date forms and then the quantities from the reference data. Entries that exclude each
 * other share a group number, and in each group from 1 on one entry is marked as the default.
 */
#include "exchange/ImportZuordnung.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/ReferenceData.h"
#include "document/XmlNodes.h"

#include <utility>

namespace tavir {

std::vector<Zuordnung> BuildZuordnungen(const XmlDocument& reference, int objektart, bool daily) {
    std::vector<Zuordnung> entries;
    entries.push_back({.group = 0,
                       .levelInNN = false,
                       .dateForm = ImportDateForm::None,
                       .text = std::string(MessageText(message::kColumnNotTaken)),
                       .key = {},
                       .isDefault = false});

    const std::pair<ImportDateForm, int> dateForms[] = {
        {ImportDateForm::Monat, message::kDateMonthColumn},
        {ImportDateForm::TagMonat, message::kDateDayMonthColumn},
        {ImportDateForm::TagMonatJahr, message::kDateDayMonthYearColumn}};
    bool firstDate = true;
    for (const auto& [form, text] : dateForms) {
        // Skipped before firstDate is used up, so the default moves on: it is Monat for monthly
        // values and TagMonat for daily ones.
        if (daily && form == ImportDateForm::Monat) {
            continue;
        }
        entries.push_back({.group = 1,
                           .levelInNN = false,
                           .dateForm = form,
                           .text = std::string(MessageText(text)),
                           .key = "m",
                           .isDefault = std::exchange(firstDate, false)});
    }

    // Groups 0 and 1 are taken by the entry for no import and by the dates.
    int group = 2;
    for (const xmlNode* messgroesse : MessgroessenOfObjektart(reference, objektart)) {
        const std::string key = GetAttrText(messgroesse, "Attr");
        entries.push_back({.group = group,
                           .levelInNN = false,
                           .dateForm = ImportDateForm::None,
                           .text = GetAttrText(messgroesse, "Text"),
                           .key = key,
                           .isDefault = true});
        // The same key and group as the plain entry, so a quantity comes either as values or as
        // meter readings, not both. Only meterReading tells the two apart, and the plain entry
        // stays the default.
        if (daily && (key == "mg_Entn" || key == "mg_Abl")) {
            entries.push_back({.group = group,
                               .levelInNN = false,
                               .dateForm = ImportDateForm::None,
                               .text = FormatMessage(message::kMeterReadingColumn,
                                                     {GetAttrText(messgroesse, "Text")}),
                               .key = key,
                               .isDefault = false,
                               .meterReading = true});
        }
        const std::string levelText = GetAttrText(messgroesse, "Text1");
        // A quantity with an empty Text1 gets no entry in NN+m. Otherwise the entry shares the
        // key, and levelInNN marks the values as needing conversion.
        if (!levelText.empty()) {
            entries.push_back({.group = group,
                               .levelInNN = true,
                               .dateForm = ImportDateForm::None,
                               .text = levelText,
                               .key = key,
                               .isDefault = false});
        }
        // Raised once per quantity, after all its variants. For daily values, a quantity with a
        // level title followed by one without gives the groups 0, 1, 1, 2, 2, 3.
        ++group;
    }
    return entries;
}

} // namespace tavir
