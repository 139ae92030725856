#include "reports/ReportFunctions.h"

#include "document/ValueFormats.h"
#include "document/ValueRules.h"
#include "reports/BreakableText.h"
#include "reports/NodeAttributes.h"
#include "reports/StoredNumber.h"
#include "reports/ValueTableRows.h"

#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/xsltInternals.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavir {
namespace {

const xmlChar* Utf8(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

std::optional<double> NumberOf(const xmlNode* node) {
    const double number = StoredNumber(node);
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

// The nodes of a popped node-set in document order; empty for no set.
std::span<xmlNode* const> SortedNodes(xmlXPathObject* nodes) {
    if (!nodes || !nodes->nodesetval || nodes->nodesetval->nodeNr == 0) {
        return {};
    }
    xmlXPathNodeSetSort(nodes->nodesetval);
    return {nodes->nodesetval->nodeTab, static_cast<std::size_t>(nodes->nodesetval->nodeNr)};
}

using XPathObjectPtr = std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)>;

// Pops a node-set argument; empty (with the error set) when the argument is no node-set.
XPathObjectPtr PopNodeSet(xmlXPathParserContext* parser) {
    if (!parser->value || parser->value->type != XPATH_NODESET) {
        xmlXPathSetTypeError(parser);
        return {nullptr, xmlXPathFreeObject};
    }
    return {valuePop(parser), xmlXPathFreeObject};
}

void Tagessumme(xmlXPathParserContext* parser, int argumentCount) {
    if (argumentCount != 3) {
        xmlXPathSetArityError(parser);
        return;
    }
    XPathObjectPtr monate = PopNodeSet(parser);
    if (!monate) {
        return;
    }
    xmlChar* name = xmlXPathPopString(parser);
    const std::string attr(name ? reinterpret_cast<const char*>(name) : "");
    xmlFree(name);
    XPathObjectPtr zeilen = PopNodeSet(parser);
    if (!zeilen) {
        return;
    }
    // number(@m) = $monate, read once per month instead of once per row and month.
    std::vector<double> marked;
    for (xmlNode* month : SortedNodes(monate.get())) {
        marked.push_back(xmlXPathCastNodeToNumber(month));
    }
    double sum = 0;
    for (const xmlNode* row : SortedNodes(zeilen.get())) {
        const xmlNode* m = row->type == XML_ELEMENT_NODE ? UnqualifiedAttribute(row, "m") : nullptr;
        const double month = m ? xmlXPathCastNodeToNumber(const_cast<xmlNode*>(m)) : std::nan("");
        if (std::ranges::find(marked, month) != marked.end()) {
            continue;
        }
        const xmlNode* value = row->type == XML_ELEMENT_NODE ? AttributeByName(row, attr) : nullptr;
        sum += NumberOf(value).value_or(0);
    }
    valuePush(parser, xmlXPathNewFloat(sum));
}

void Wertzeilen(xmlXPathParserContext* parser, int argumentCount) {
    if (argumentCount != 4) {
        xmlXPathSetArityError(parser);
        return;
    }
    xmlChar* year = xmlXPathPopString(parser);
    const std::string jahr(year ? reinterpret_cast<const char*>(year) : "");
    xmlFree(year);
    XPathObjectPtr monate = PopNodeSet(parser);
    XPathObjectPtr groessen = monate ? PopNodeSet(parser) : XPathObjectPtr(nullptr, nullptr);
    XPathObjectPtr liste = groessen ? PopNodeSet(parser) : XPathObjectPtr(nullptr, nullptr);
    const xsltTransformContext* transform = xsltXPathGetTransformContext(parser);
    if (!liste || !transform) {
        return;
    }
    const std::span<xmlNode* const> listen = SortedNodes(liste.get());
    const ValueTable table{.list = listen.empty() ? nullptr : listen.front(),
                           .quantities = SortedNodes(groessen.get()),
                           .months = SortedNodes(monate.get()),
                           .year = jahr};
    const std::string rows = ValueTableRows(table, transform->style);
    valuePush(parser, xmlXPathNewString(Utf8(rows.c_str())));
}

// A daily row is drawn on its day only when the check accepts its date: a day the year does not
// have (31.2.) would otherwise land on a day it was not measured on.
void Datumgueltig(xmlXPathParserContext* parser, int argumentCount) {
    if (argumentCount != 2) {
        xmlXPathSetArityError(parser);
        return;
    }
    xmlChar* year = xmlXPathPopString(parser);
    const int jahr = LeadingInteger(year ? reinterpret_cast<const char*>(year) : "");
    xmlFree(year);
    XPathObjectPtr zeile = PopNodeSet(parser);
    if (!zeile) {
        return;
    }
    const std::span<xmlNode* const> nodes = SortedNodes(zeile.get());
    const bool gueltig = !nodes.empty() && nodes.front()->type == XML_ELEMENT_NODE &&
                         CanonicalDate(RowDay(nodes.front()), RowMonth(nodes.front()), jahr);
    valuePush(parser, xmlXPathNewBoolean(gueltig ? 1 : 0));
}

} // namespace

void RegisterReportFunctions() {
    static const bool registered = [] {
        xsltRegisterExtModuleFunction(Utf8("summe"), Utf8(kReportFunctionsNamespace), Summe);
        xsltRegisterExtModuleFunction(Utf8("maximum"), Utf8(kReportFunctionsNamespace), Maximum);
        xsltRegisterExtModuleFunction(Utf8("tagessumme"), Utf8(kReportFunctionsNamespace),
                                      Tagessumme);
        xsltRegisterExtModuleFunction(Utf8("wertzeilen"), Utf8(kReportFunctionsNamespace),
                                      Wertzeilen);
        xsltRegisterExtModuleFunction(Utf8("umbrechbar"), Utf8(kReportFunctionsNamespace),
                                      Umbrechbar);
        xsltRegisterExtModuleFunction(Utf8("datumgueltig"), Utf8(kReportFunctionsNamespace),
                                      Datumgueltig);
        return true;
    }();
    (void)registered;
}

} // namespace tavir
