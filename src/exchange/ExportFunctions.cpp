#include "exchange/ExportFunctions.h"

#include "exchange/InterfaceValues.h"

#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>

#include <cstdint>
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
    const std::string elements =
        station ? InterfaceValueElements(station, jahr, initDaten, mitTageswerten) : "";
    valuePush(parser, xmlXPathNewString(Utf8(elements.c_str())));
}

// The text of the element's attribute; empty when it has none.
std::string AttributeText(const xmlNode* element, const char* name) {
    xmlChar* value = xmlGetNoNsProp(element, Utf8(name));
    std::string text(value ? reinterpret_cast<const char*>(value) : "");
    xmlFree(value);
    return text;
}

// A part of a point in time as XPath's string(number(part)) gives it, so that "3", "03" and " 3"
// name the same month and every text that is no number the same group ("NaN").
std::string NumberText(std::string_view part) {
    const std::string text(part);
    xmlChar* number = xmlXPathCastNumberToString(xmlXPathCastStringToNumber(Utf8(text.c_str())));
    std::string canonical(reinterpret_cast<const char*>(number));
    xmlFree(number);
    return canonical;
}

// The month of zp ("TT.MM.JJJJ": substring-before(substring-after(zp, '.'), '.')) and, with the
// day, also the part before the first point.
std::string PointInTime(const std::string& zp, bool withDay) {
    const std::size_t first = zp.find('.');
    std::string_view afterFirst =
        first == std::string::npos ? std::string_view() : std::string_view(zp).substr(first + 1);
    const std::size_t second = afterFirst.find('.');
    const std::string month = NumberText(
        second == std::string_view::npos ? std::string_view() : afterFirst.substr(0, second));
    if (!withDay) {
        return month;
    }
    const std::string_view day =
        first == std::string::npos ? std::string_view() : std::string_view(zp).substr(0, first);
    return month + '|' + NumberText(day);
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
            xmlXPathNodeSetAdd(firsts, mw);
        }
    }
    xmlXPathFreeObject(values);
    valuePush(parser, xmlXPathWrapNodeSet(firsts));
}

} // namespace

void RegisterExportFunctions() {
    static const bool registered = [] {
        xsltRegisterExtModuleFunction(Utf8("messwerte"), Utf8(kExportFunctionsNamespace),
                                      Messwerte);
        xsltRegisterExtModuleFunction(Utf8("erste-je-zeitpunkt"), Utf8(kExportFunctionsNamespace),
                                      FirstOfEachPointInTime);
        return true;
    }();
    (void)registered;
}

} // namespace tavir
