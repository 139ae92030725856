#include "reports/ReportFunctions.h"

#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace tavir {
namespace {

const xmlChar* Utf8(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

// The node's text as XPath's number() reads it once commas are points.
std::optional<double> NumberOf(xmlNode* node) {
    xmlChar* raw = xmlXPathCastNodeToString(node);
    std::string text = raw ? reinterpret_cast<const char*>(raw) : "";
    xmlFree(raw);
    std::ranges::replace(text, ',', '.');
    const double number = xmlXPathStringEvalNumber(Utf8(text.c_str()));
    return std::isnan(number) ? std::nullopt : std::optional<double>(number);
}

// Pops the one node-set argument; nullptr (with the error set) when the call is wrong.
xmlXPathObject* PopNodes(xmlXPathParserContext* parser, int argumentCount) {
    if (argumentCount != 1) {
        xmlXPathSetArityError(parser);
        return nullptr;
    }
    if (!parser->value || parser->value->type != XPATH_NODESET) {
        xmlXPathSetTypeError(parser);
        return nullptr;
    }
    return valuePop(parser);
}

void Summe(xmlXPathParserContext* parser, int argumentCount) {
    xmlXPathObject* nodes = PopNodes(parser, argumentCount);
    if (!nodes) {
        return;
    }
    double sum = 0;
    for (int index = 0; nodes->nodesetval && index < nodes->nodesetval->nodeNr; ++index) {
        sum += NumberOf(nodes->nodesetval->nodeTab[index]).value_or(0);
    }
    xmlXPathFreeObject(nodes);
    valuePush(parser, xmlXPathNewFloat(sum));
}

void Maximum(xmlXPathParserContext* parser, int argumentCount) {
    xmlXPathObject* nodes = PopNodes(parser, argumentCount);
    if (!nodes) {
        return;
    }
    xmlNode* greatest = nullptr;
    double greatestNumber = 0;
    if (nodes->nodesetval) {
        xmlXPathNodeSetSort(nodes->nodesetval);
        for (int index = 0; index < nodes->nodesetval->nodeNr; ++index) {
            xmlNode* node = nodes->nodesetval->nodeTab[index];
            const auto number = NumberOf(node);
            if (number && (!greatest || *number > greatestNumber)) {
                greatest = node;
                greatestNumber = *number;
            }
        }
    }
    xmlXPathFreeObject(nodes);
    valuePush(parser, xmlXPathNewNodeSet(greatest));
}

} // namespace

void RegisterReportFunctions() {
    static const bool registered = [] {
        xsltRegisterExtModuleFunction(Utf8("summe"), Utf8(kReportFunctionsNamespace), Summe);
        xsltRegisterExtModuleFunction(Utf8("maximum"), Utf8(kReportFunctionsNamespace), Maximum);
        return true;
    }();
    (void)registered;
}

} // namespace tavir
