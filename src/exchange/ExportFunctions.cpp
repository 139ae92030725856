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
#include <unordered_set>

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
    valuePush(parser, xmlXPathNewString(Utf8(elements->c_str())));
}

// The text of the element's attribute; empty when it has none.
std::string AttributeText(const xmlNode* element, const char* name) {
    xmlChar* value = xmlGetNoNsProp(element, Utf8(name));
    std::string text(value ? reinterpret_cast<const char*>(value) : "");
    xmlFree(value);
    return text;
}

// The text of an attribute node.
std::string AttributeValue(const xmlNode* attribute) {
    xmlChar* value = xmlNodeGetContent(attribute);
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

// A number as string(number) writes it, so that "3", "03" and " 3" name the same month and
// every text that is no number the same group ("NaN").
std::string NumberText(double number) {
    xmlChar* text = xmlXPathCastNumberToString(number);
    std::string canonical(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return canonical;
}

std::string PointInTime(const std::string& zp, bool withDay) {
    const std::string month = NumberText(MonthOf(zp));
    return withDay ? month + '|' + NumberText(DayOf(zp)) : month;
}

// monat(zp) and tag(zp): the month and the day of a point in time as numbers. XPath's string
// functions allocate a buffer of kilobytes at every call, many times per value.
template <double (*Part)(std::string_view)>
void PartOfPointInTime(xmlXPathParserContext* parser, int argumentCount) {
    if (argumentCount != 1) {
        xmlXPathSetArityError(parser);
        return;
    }
    xmlChar* zp = xmlXPathPopString(parser);
    const double part = Part(zp ? reinterpret_cast<const char*>(zp) : "");
    xmlFree(zp);
    valuePush(parser, xmlXPathNewFloat(part));
}

void FirstOfEachPointInTime(xmlXPathParserContext* parser, int argumentCount) {
    if (argumentCount != 2) {
        xmlXPathSetArityError(parser);
        return;
    }
    const bool withDay = xmlXPathPopBoolean(parser);
    if (!parser->value || parser->value->type != XPATH_NODESET) {
        xmlXPathSetTypeError(parser);
        return;
    }
    xmlXPathObject* values = valuePop(parser);
    xmlNodeSet* firsts = xmlXPathNodeSetCreate(nullptr);
    std::unordered_set<std::string> seen;
    const xmlNodeSet* nodes = values->nodesetval;
    for (int i = 0; nodes && i < nodes->nodeNr; ++i) {
        xmlNode* mw = nodes->nodeTab[i];
        const auto parentId = reinterpret_cast<std::uintptr_t>(mw->parent);
        if (seen.insert(std::to_string(parentId) + '|' +
                        PointInTime(AttributeText(mw, "zp"), withDay))
                .second) {
            // Each node comes once, so the set takes it without searching for it.
            xmlXPathNodeSetAddUnique(firsts, mw);
        }
    }
    xmlXPathFreeObject(values);
    valuePush(parser, xmlXPathWrapNodeSet(firsts));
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

// The Attr of the first quantity of the reference data with the code that applies to the object
// kind, as $p_InitDaten/Messgroesse/Z[@Code = $code and OA/@Text = $objektart][1]/@Attr finds it,
// but without building node-sets and strings for every row of the reference at every value.
std::string QuantityOf(const std::string& code, const std::string& objektart,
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

void Messgroesse(xmlXPathParserContext* parser, int argumentCount) {
    if (argumentCount != 3) {
        xmlXPathSetArityError(parser);
        return;
    }
    const xmlNode* initDaten = nullptr;
    if (!PopFirstNode(parser, initDaten)) {
        return;
    }
    xmlChar* kind = xmlXPathPopString(parser);
    const std::string objektart(kind ? reinterpret_cast<const char*>(kind) : "");
    xmlFree(kind);
    const xmlNode* code = nullptr;
    if (!PopFirstNode(parser, code)) {
        return;
    }
    // A value without a code stands for no quantity.
    const std::string attr =
        code && initDaten ? QuantityOf(AttributeValue(code), objektart, initDaten) : "";
    valuePush(parser, xmlXPathNewString(Utf8(attr.c_str())));
}

} // namespace

double MonthOfPointInTime(std::string_view zp) {
    return MonthOf(zp);
}

double DayOfPointInTime(std::string_view zp) {
    return DayOf(zp);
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
        xsltRegisterExtModuleFunction(Utf8("messgroesse"), Utf8(kExportFunctionsNamespace),
                                      Messgroesse);
        xsltRegisterExtModuleFunction(Utf8("erste-je-zeitpunkt"), Utf8(kExportFunctionsNamespace),
                                      FirstOfEachPointInTime);
        xsltRegisterExtModuleFunction(Utf8("monat"), Utf8(kExportFunctionsNamespace),
                                      PartOfPointInTime<MonthOf>);
        xsltRegisterExtModuleFunction(Utf8("tag"), Utf8(kExportFunctionsNamespace),
                                      PartOfPointInTime<DayOf>);
        return true;
    }();
    (void)registered;
}

} // namespace tavir
