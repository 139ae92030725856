#include "exchange/ImportZuordnung.h"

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
                       .text = std::string(MessageText(5210)),
                       .key = {},
                       .isDefault = false});

    const std::pair<ImportDateForm, int> dateForms[] = {{ImportDateForm::Monat, 5211},
                                                        {ImportDateForm::TagMonat, 5212},
                                                        {ImportDateForm::TagMonatJahr, 5213}};
    bool firstDate = true;
    for (const auto& [form, text] : dateForms) {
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

    int group = 2;
    for (const xmlNode* messgroesse : MessgroessenOfObjektart(reference, objektart)) {
        const std::string key = GetAttrText(messgroesse, "Attr");
        entries.push_back({.group = group,
                           .levelInNN = false,
                           .dateForm = ImportDateForm::None,
                           .text = GetAttrText(messgroesse, "Text"),
                           .key = key,
                           .isDefault = true});
        if (daily && (key == "mg_Entn" || key == "mg_Abl")) {
            entries.push_back({.group = group,
                               .levelInNN = false,
                               .dateForm = ImportDateForm::None,
                               .text = FormatMessage(5258, {GetAttrText(messgroesse, "Text")}),
                               .key = key,
                               .isDefault = false,
                               .meterReading = true});
        }
        const std::string levelText = GetAttrText(messgroesse, "Text1");
        if (!levelText.empty()) {
            entries.push_back({.group = group,
                               .levelInNN = true,
                               .dateForm = ImportDateForm::None,
                               .text = levelText,
                               .key = key,
                               .isDefault = false});
        }
        ++group;
    }
    return entries;
}

} // namespace tavir
