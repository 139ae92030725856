/*
 * Builds the list of stations to choose from, each with its numeric ID, raw kennzahl and display
 * text, in the order SelectNodes returns them.
 */
#include "reports/ReportStations.h"

#include "document/ElementIds.h"
#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

namespace tavir {

std::vector<ReportStation> StationsForReports(XmlDocument& data) {
    std::vector<ReportStation> stations;
    for (xmlNode* station : SelectNodes(data.node(), "//messstelle")) {
        // This changes the document itself: the ID must exist before it is read below.
        if (GetAttrText(station, "ID").empty()) {
            SetAttr(station, "ID", std::to_string(data.NextId()));
        }
        std::string kennzahl = GetAttrText(station, "kennzahl");
        // FormatKennzahl rewrites its argument, so it gets a copy.
        std::string shown = kennzahl;
        FormatKennzahl(shown);
        stations.push_back({LeadingInteger(GetAttrText(station, "ID")), std::move(kennzahl),
                            shown + "  " + GetAttrText(station, "name")});
    }
    return stations;
}

} // namespace tavir
