#include "exchange/UnplacedValues.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/ReferenceData.h"
#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlNodes.h"
#include "exchange/ExportFunctions.h"

#include <algorithm>
#include <optional>
#include <set>

namespace tavir {
namespace {

struct Quantity {
    std::string attr;
    std::string unit;
};

// The quantity that the way back writes a code of the station as.
std::optional<Quantity> QuantityOfCode(const std::vector<xmlNode*>& quantities,
                                       const std::string& code) {
    const auto found = std::find_if(quantities.begin(), quantities.end(), [&](const xmlNode* z) {
        return GetAttrText(z, "Code") == code;
    });
    if (found == quantities.end()) {
        return std::nullopt;
    }
    return Quantity{GetAttrText(*found, "Attr"), GetAttrText(*found, "Einheit")};
}

// The kind of value (wa) that the export writes with the time unit, the one that the way back
// assumes without reading it; empty for a time unit it does not know. The annual values are
// told apart by it: SUM, the annual total, and MAX, the largest daily value.
std::string ExpectedKindOfValue(const std::string& ze, const std::string& wa,
                                const std::string& attr) {
    if (ze == "J") {
        return wa == "SUM" || wa == "MAX" ? wa : std::string();
    }
    if (ze == "M") {
        return attr == "mg_Entn" || attr == "mg_Abl" ? "SUM" : "MW";
    }
    return ze == "T" ? "EW" : std::string();
}

// The year of zp, the text after its second point; empty without one.
std::string YearOf(const std::string& zp) {
    const std::size_t first = zp.find('.');
    const std::size_t second = first == std::string::npos ? first : zp.find('.', first + 1);
    return second == std::string::npos ? std::string() : zp.substr(second + 1);
}

// Where the way back puts the value: its quantity on the row of its month, day or annual kind.
std::string PlaceOf(const std::string& ze, const std::string& wa, const std::string& attr,
                    const std::string& zp) {
    std::string place = ze + '|' + attr + '|';
    if (ze == "J") {
        return place + wa;
    }
    place += std::to_string(MonthOfPointInTime(zp));
    return ze == "T" ? place + '|' + std::to_string(DayOfPointInTime(zp)) : place;
}

// Why the way back does not keep the value as the file gives it; empty when it does.
class ValueReview {
public:
    ValueReview(const xmlNode* station, const XmlDocument& reference, std::string year)
        : quantities_(MessgroessenOfObjektart(
              reference, LeadingInteger(GetAttrText(station, "kennzahl").substr(0, 4)))),
          year_(std::move(year)) {}

    std::string Reason(const xmlNode* value) {
        const std::string code = GetAttrText(value, "mg");
        const std::string zp = GetAttrText(value, "zp");
        const std::optional<Quantity> quantity = QuantityOfCode(quantities_, code);
        if (!quantity) {
            return FormatMessage(message::kValueWithoutQuantity, {code, zp});
        }
        const std::string ze = GetAttrText(value, "ze");
        const std::string wa = GetAttrText(value, "wa");
        const std::string expected = ExpectedKindOfValue(ze, wa, quantity->attr);
        if (expected.empty()) {
            return FormatMessage(message::kValueUnknownTimeUnit, {code, zp, ze, wa});
        }
        if (wa != expected) {
            return FormatMessage(message::kValueOtherKind, {code, zp, wa, expected});
        }
        // Without a year in the file, or without one in zp, the check names what is missing.
        if (const std::string year = YearOf(zp); !year_.empty() && !year.empty() && year != year_) {
            return FormatMessage(message::kValueOtherYear, {code, zp, year_});
        }
        if (const std::string unit = GetAttrText(value, "e"); unit != quantity->unit) {
            return FormatMessage(message::kValueOtherUnit, {code, zp, unit, quantity->unit});
        }
        if (!places_.insert(PlaceOf(ze, wa, quantity->attr, zp)).second) {
            return FormatMessage(message::kValueGivenTwice, {code, zp});
        }
        return {};
    }

private:
    std::vector<xmlNode*> quantities_;
    std::string year_;
    std::set<std::string> places_;
};

} // namespace

std::vector<UnplacedValue> UnplacedInterfaceValues(const XmlDocument& interfaceFile,
                                                   const XmlDocument& reference) {
    std::vector<UnplacedValue> unplaced;
    // The way back takes the observation year from the last four characters of beginn.
    const std::string beginn = GetAttrText(interfaceFile.Root(), "beginn");
    const std::string year = beginn.substr(beginn.size() < 4 ? 0 : beginn.size() - 4);
    long long position = 0;
    for (const xmlNode* station : ChildElements(interfaceFile.Root())) {
        if (ElementName(station) != "messstelle") {
            continue;
        }
        ++position;
        ValueReview review(station, reference, year);
        for (const xmlNode* value : ChildElements(station)) {
            if (ElementName(value) != "mw") {
                continue;
            }
            if (std::string reason = review.Reason(value); !reason.empty()) {
                unplaced.push_back({position, GetAttrText(station, "kennzahl"), std::move(reason)});
            }
        }
    }
    return unplaced;
}

} // namespace tavir
