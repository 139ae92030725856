#include "exchange/ExportFunctions.h"

#include "exchange/InterfaceValues.h"

#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavir {
namespace {

const xmlChar* Utf8(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// The first node of the node-set on top of the stack, popped; nullptr for an empty set. The
// error is set when the argument is no node-set.
bool PopFirstNode(xmlXPathParserContext* parser, const xmlNode*& node) {
    if (!parser->value || parser->value->type != XPATH_NODESET) {
        xmlXPathSetTypeError(parser);
        return false;
    }
    xmlXPathObject* nodes = valuePop(parser);
    node = nodes->nodesetval && nodes->nodesetval->nodeNr > 0 ? nodes->nodesetval->nodeTab[0]
                                                              : nullptr;
    xmlXPathFreeObject(nodes);
    return true;
}

thread_local ValueBytesLimit* activeLimit = nullptr;

} // namespace

struct ValueBytesLimitAccess {
    // The station's value elements within the active limit, if any; nothing when they exceed it,
    // which is then marked.
    static std::optional<std::string> Elements(const xmlNode* station, const std::string& jahr,
                                               const xmlNode* initDaten, bool mitTageswerten) {
        std::uintmax_t unlimited = UINTMAX_MAX;
        std::uintmax_t& bytesLeft = activeLimit ? activeLimit->bytesLeft_ : unlimited;
        std::optional<std::string> elements =
            InterfaceValueElements(station, jahr, initDaten, mitTageswerten, bytesLeft);
        if (!elements && activeLimit) {
            activeLimit->exceeded_ = true;
        }
        return elements;
    }
};

namespace {

void Messwerte(xmlXPathParserContext* parser, int argumentCount) {
    if (argumentCount != 4) {
        xmlXPathSetArityError(parser);
        return;
    }
    const bool mitTageswerten = xmlXPathPopBoolean(parser);
    const xmlNode* initDaten = nullptr;
    if (!PopFirstNode(parser, initDaten)) {
        return;
    }
    xmlChar* year = xmlXPathPopString(parser);
    const std::string jahr(year ? reinterpret_cast<const char*>(year) : "");
    xmlFree(year);
    const xmlNode* station = nullptr;
    if (!PopFirstNode(parser, station)) {
        return;
    }
    if (!station) {
        valuePush(parser, xmlXPathNewString(Utf8("")));
        return;
    }
    const std::optional<std::string> elements =
        ValueBytesLimitAccess::Elements(station, jahr, initDaten, mitTageswerten);
    if (!elements) {
        // Stops the run: a file that large would not be read back.
        xsltTransformContext* transform = xsltXPathGetTransformContext(parser);
        xsltTransformError(transform, nullptr, nullptr, "%s", "export larger than allowed\n");
        if (transform) {
            transform->state = XSLT_STATE_STOPPED;
        }
        valuePush(parser, xmlXPathNewString(Utf8("")));
        return;
    }
    // Handed over as they are: hundreds of kilobytes a station, not measured and copied again.
    xmlChar* text = xmlStrndup(Utf8(elements->c_str()), static_cast<int>(elements->size()));
    valuePush(parser, text ? xmlXPathWrapString(text) : xmlXPathNewString(Utf8("")));
}

// The text of the element's attribute; empty when it has none.
std::string AttributeText(const xmlNode* element, const char* name) {
    xmlChar* value = xmlGetNoNsProp(element, Utf8(name));
    std::string text(value ? reinterpret_cast<const char*>(value) : "");
    xmlFree(value);
    return text;
}

double XPathNumber(std::string_view part) {
    const std::string text(part);
    return xmlXPathCastStringToNumber(Utf8(text.c_str()));
}

// The day of zp ("TT.MM.JJJJ") as number(substring-before(zp, '.')) reads it.
double DayOf(std::string_view zp) {
    const std::size_t first = zp.find('.');
    return XPathNumber(first == std::string_view::npos ? std::string_view() : zp.substr(0, first));
}

// The month of zp as number(substring-before(substring-after(zp, '.'), '.')) reads it.
double MonthOf(std::string_view zp) {
    const std::size_t first = zp.find('.');
    const std::string_view rest =
        first == std::string_view::npos ? std::string_view() : zp.substr(first + 1);
    const std::size_t second = rest.find('.');
    return XPathNumber(second == std::string_view::npos ? std::string_view()
                                                        : rest.substr(0, second));
}

bool HasAttribute(const xmlNode* element, const char* name, std::string_view value) {
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        if (!attribute->ns && xmlStrEqual(attribute->name, Utf8(name))) {
            return AttributeText(element, name) == value;
        }
    }
    return false;
}

bool IsElement(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && !node->ns && xmlStrEqual(node->name, Utf8(name));
}

} // namespace

double MonthOfPointInTime(std::string_view zp) {
    return MonthOf(zp);
}

double DayOfPointInTime(std::string_view zp) {
    return DayOf(zp);
}

std::string XPathNumberText(double number) {
    xmlChar* text = xmlXPathCastNumberToString(number);
    std::string canonical(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return canonical;
}

// Without building node-sets and strings for every row of the reference at every value, as the
// query would.
std::string QuantityOfCode(const std::string& code, const std::string& objektart,
                           const xmlNode* initDaten) {
    for (const xmlNode* group = initDaten->children; group; group = group->next) {
        if (!IsElement(group, "Messgroesse")) {
            continue;
        }
        for (const xmlNode* z = group->children; z; z = z->next) {
            if (!IsElement(z, "Z") || !HasAttribute(z, "Code", code)) {
                continue;
            }
            for (const xmlNode* oa = z->children; oa; oa = oa->next) {
                if (IsElement(oa, "OA") && HasAttribute(oa, "Text", objektart)) {
                    return AttributeText(z, "Attr");
                }
            }
        }
    }
    return {};
}

ValueBytesLimit::ValueBytesLimit(std::uintmax_t bytes) : bytesLeft_(bytes), outer_(activeLimit) {
    activeLimit = this;
}

ValueBytesLimit::~ValueBytesLimit() {
    activeLimit = outer_;
}

void RegisterExportFunctions() {
    static const bool registered = [] {
        xsltRegisterExtModuleFunction(Utf8("messwerte"), Utf8(kExportFunctionsNamespace),
                                      Messwerte);
        return true;
    }();
    (void)registered;
}

} // namespace tavir
