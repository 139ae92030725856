#include "exchange/ExportFunctions.h"

#include "exchange/InterfaceValues.h"

#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>

#include <string>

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

} // namespace

void RegisterExportFunctions() {
    static const bool registered = [] {
        xsltRegisterExtModuleFunction(Utf8("messwerte"), Utf8(kExportFunctionsNamespace),
                                      Messwerte);
        return true;
    }();
    (void)registered;
}

} // namespace tavir
