/*
 * Builds the list of heights offered for one day at a station. Day, month and the report's
 * observation year make a reference date; points surveyed after it are dropped, and the rest are
 * inserted in order of their value. Number and text travel as a pair, so the order comes from the
 * number while the text is what is returned. The document is only read.
 */
#include "document/HeightChoices.h"

#include "document/Messages.h"
#include "document/ReportRows.h"
#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"

#include <algorithm>
#include <utility>

namespace tavir {
namespace {

// Taken by value because DecimalToPoint changes the text, which the caller still needs for
// display.
double HeightValue(std::string height) {
    DecimalToPoint(height);
    return LeadingDecimal(height);
}

// Trims the blanks a file may hold around a height.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The mp elements of every messpunkte child, in document order.
std::vector<const xmlNode*> MeasuringPoints(const xmlNode* station) {
    std::vector<const xmlNode*> points;
    for (const xmlNode* container : ChildElements(station)) {
        if (ElementName(container) != "messpunkte") {
            continue;
        }
        for (const xmlNode* point : ChildElements(container)) {
            if (ElementName(point) == "mp") {
                points.push_back(point);
            }
        }
    }
    return points;
}

} // namespace

std::vector<std::string> HeightChoices(const XmlDocument& data, const xmlNode* station, int day,
                                       int month) {
    if (!station || day == 0) {
        return {};
    }
    const int year = LeadingInteger(GetAttrText(Kopf(data), "beobachtungsjahr"));
    if (year < 1000 || year > 9999) {
        return {};
    }
    // For April 2023 and kEndOfMonth this is 31.4.2023, which lets in a survey of 30.4. and leaves
    // out one of 1.5.
    std::string referenceDate =
        FormatText("%d.%d.%d", {static_cast<long long>(day == kEndOfMonth ? 31 : day),
                                static_cast<long long>(month), static_cast<long long>(year)});
    // The end of a month is not checked: 31.4. still counts as the end of April.
    if (day != kEndOfMonth && !CheckDate(referenceDate)) {
        return {};
    }

    std::vector<std::pair<double, std::string>> heights;
    for (const xmlNode* point : MeasuringPoints(station)) {
        // A survey on the reference day itself still counts.
        if (CompareDates(GetAttrText(point, "gem_am"), referenceDate) > 0) {
            continue;
        }
        std::string height = Trimmed(GetAttrText(point, "hoehe"));
        if (height.empty()) {
            continue;
        }
        const double value = HeightValue(height);
        DecimalToComma(height);
        // Before the first that is not smaller.
        const auto place = std::find_if(heights.begin(), heights.end(), [value](const auto& entry) {
            // Keeps the list ascending after each insertion. An equal height goes before those
            // already there: after 10 and 12,5, another 12,5 lands between the two.
            return entry.first >= value;
        });
        heights.emplace(place, value, std::move(height));
    }
    std::vector<std::string> choices;
    choices.reserve(heights.size());
    for (auto& [value, height] : heights) {
        choices.push_back(std::move(height));
    }
    return choices;
}

} // namespace tavir
