/*
 * Lets the report stylesheets use the C++ value rules through XPath extension functions that
 * libxslt calls during a transformation. Each handler here checks its argument count, pops the
 * arguments from the evaluator's stack, last one first, and pushes one result; an argument of the
 * wrong type leaves an error on the parser and no result. The sums and the maximum share one path:
 * PopQuantity gets the limits, PopNodeSet the nodes, and ValueOf decides which values count.
 * RegisterReportFunctions has to run before a page that calls them is transformed.
 */
#include "reports/ReportFunctions.h"

#include "document/ValueFormats.h"
#include "document/ValueRules.h"
#include "reports/BreakableText.h"
#include "reports/NodeAttributes.h"
#include "reports/StoredNumber.h"
#include "reports/ValueTableRows.h"

#include "document/ValueRules.h"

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

// Only the pointer type changes, since xmlChar is an unsigned char; the text must already be
// UTF-8.
const xmlChar* Utf8(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

using XPathObjectPtr = std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)>;

// Pops a node-set argument; empty (with the error set) when the argument is no node-set.
XPathObjectPtr PopNodeSet(xmlXPathParserContext* parser) {
    // The type is tested while the object is still on the stack. A result tree fragment has a type
    // of its own in libxml2, so it is refused here too.
    if (!parser->value || parser->value->type != XPATH_NODESET) {
        xmlXPathSetTypeError(parser);
        return {nullptr, xmlXPathFreeObject};
    }
    // valuePop hands the object over to the caller, so the smart pointer has to free it.
    return {valuePop(parser), xmlXPathFreeObject};
}

// The nodes of a popped node-set in document order; empty for no set.
std::span<xmlNode* const> SortedNodes(xmlXPathObject* nodes) {
    if (!nodes || !nodes->nodesetval || nodes->nodesetval->nodeNr == 0) {
        return {};
    }
    // Sorts in place. The span points into the node table of the popped object, so that object
    // must outlive every use of the span.
    xmlXPathNodeSetSort(nodes->nodesetval);
    return {nodes->nodesetval->nodeTab, static_cast<std::size_t>(nodes->nodesetval->nodeNr)};
}

std::string PopString(xmlXPathParserContext* parser) {
    // The argument is converted as XPath's string() does it. The returned buffer belongs to the
    // caller and is copied before it is freed.
    xmlChar* raw = xmlXPathPopString(parser);
    std::string text(raw ? reinterpret_cast<const char*>(raw) : "");
    xmlFree(raw);
    return text;
}

// A quantity argument: the first of the nodes, its Messgroesse entry of the reference data.
struct Quantity {
    const xmlNode* entry = nullptr;
    MessgroesseLimits limits{};
};

// Pops a quantity argument; false (with the error set) when it is no node-set. A quantity the
// set does not name has no limits: the check takes none of its values.
bool PopQuantity(xmlXPathParserContext* parser, Quantity& quantity,
                 std::string_view extraInfo = {}) {
    const XPathObjectPtr nodes = PopNodeSet(parser);
    if (!nodes) {
        return false;
    }
    const std::span<xmlNode* const> entries = SortedNodes(nodes.get());
    quantity.entry = entries.empty() ? nullptr : entries.front();
    quantity.limits = LimitsOfMessgroesse(quantity.entry, extraInfo);
    return true;
}

std::optional<double> ValueOf(const xmlNode* node, const Quantity& quantity) {
    // Without an entry the null limits tell StoredNumber that there is no quantity to check
    // against. NaN, its sign for a refused value, becomes an empty optional so that callers can
    // choose their own fallback.
    const double number = StoredNumber(node, quantity.entry ? &quantity.limits : nullptr);
    return std::isnan(number) ? std::nullopt : std::optional<double>(number);
}

// A sum as the page shows it: computed, then rounded as a computed value is stored.
double RoundedSum(double sum, const Quantity& quantity) {
    // Goes through the stored text form and back, so the number pushed is the one that text gives;
    // the plain sum remains if the text cannot be read as a number.
    return NumberOf(StoredValueOf(sum, quantity.limits.precision)).value_or(sum);
}

void Wert(xmlXPathParserContext* parser, int argumentCount) {
    if (argumentCount != 2 && argumentCount != 3) {
        xmlXPathSetArityError(parser);
        return;
    }
    // The optional third argument lies on top of the stack, so it must come off before the
    // quantity, and the text last. Another order would hand each argument to the wrong reader.
    const std::string extraInfo = argumentCount == 3 ? PopString(parser) : std::string();
    Quantity quantity;
    if (!PopQuantity(parser, quantity, extraInfo)) {
        return;
    }
    const std::string text = PopString(parser);
    const std::optional<double> number =
        quantity.entry ? CheckedNumber(text, quantity.limits) : std::nullopt;
    valuePush(parser, xmlXPathNewFloat(number.value_or(std::nan(""))));
}

// Pops the arguments (nodes, groesse) of summe and maximum; false (with the error set) when the
// call is wrong.
bool PopValuesOfQuantity(xmlXPathParserContext* parser, int argumentCount, XPathObjectPtr& nodes,
                         Quantity& quantity) {
    if (argumentCount != 2) {
        xmlXPathSetArityError(parser);
        return false;
    }
    if (!PopQuantity(parser, quantity)) {
        return false;
    }
    // The quantity, being the second argument, is already off the stack; what is left on top is
    // the set of value nodes.
    nodes = PopNodeSet(parser);
    return nodes != nullptr;
}

void Summe(xmlXPathParserContext* parser, int argumentCount) {
    XPathObjectPtr nodes(nullptr, xmlXPathFreeObject);
    Quantity quantity;
    if (!PopValuesOfQuantity(parser, argumentCount, nodes, quantity)) {
        return;
    }
    double sum = 0;
    for (const xmlNode* node : SortedNodes(nodes.get())) {
        // A refused value adds 0 and does not turn the whole sum into NaN.
        sum += ValueOf(node, quantity).value_or(0);
    }
    valuePush(parser, xmlXPathNewFloat(RoundedSum(sum, quantity)));
}

void Maximum(xmlXPathParserContext* parser, int argumentCount) {
    XPathObjectPtr nodes(nullptr, xmlXPathFreeObject);
    Quantity quantity;
    if (!PopValuesOfQuantity(parser, argumentCount, nodes, quantity)) {
        return;
    }
    xmlNode* greatest = nullptr;
    double greatestNumber = 0;
    for (xmlNode* node : SortedNodes(nodes.get())) {
        const auto number = ValueOf(node, quantity);
        // The first number is taken whatever its size, so a set of only negative values still has
        // a maximum: -5, -2 gives the node of -2. The strict comparison keeps the earlier of equal
        // values: 3, 7, 7 gives the second node.
        if (number && (!greatest || *number > greatestNumber)) {
            greatest = node;
            greatestNumber = *number;
        }
    }
    // With no number found the pointer is null and libxml2 makes an empty node-set. Otherwise the
    // set merely refers to the node, which stays owned by its document.
    valuePush(parser, xmlXPathNewNodeSet(greatest));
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
    Quantity quantity;
    if (!PopQuantity(parser, quantity)) {
        return;
    }
    // The quantity's own entry names the attribute to add up in each row.
    const std::string attr =
        quantity.entry ? NodeText(UnqualifiedAttribute(quantity.entry, "Attr")) : std::string();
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
        // Months compare as numbers, so with a marked month 2 a row with m="02" is left out and
        // one with m="3" is added. NaN equals nothing, not even itself, so a row without a
        // readable m is not left out.
        if (std::ranges::find(marked, month) != marked.end()) {
            continue;
        }
        const xmlNode* value = row->type == XML_ELEMENT_NODE ? AttributeByName(row, attr) : nullptr;
        sum += ValueOf(value, quantity).value_or(0);
    }
    valuePush(parser, xmlXPathNewFloat(RoundedSum(sum, quantity)));
}

void Wertzeilen(xmlXPathParserContext* parser, int argumentCount) {
    if (argumentCount != 4) {
        xmlXPathSetArityError(parser);
        return;
    }
    const std::string jahr = PopString(parser);
    XPathObjectPtr monate = PopNodeSet(parser);
    // Once one pop fails, the later ones are skipped and the null carries on to the check of liste
    // below. The null deleter does no harm, because unique_ptr does not call it for a null
    // pointer.
    XPathObjectPtr groessen = monate ? PopNodeSet(parser) : XPathObjectPtr(nullptr, nullptr);
    XPathObjectPtr liste = groessen ? PopNodeSet(parser) : XPathObjectPtr(nullptr, nullptr);
    const xsltTransformContext* transform = xsltXPathGetTransformContext(parser);
    if (!liste || !transform) {
        return;
    }
    const std::span<xmlNode* const> listen = SortedNodes(liste.get());
    // The spans borrow from liste, groessen and monate, which therefore stay alive until the rows
    // are built.
    const ValueTable table{.list = listen.empty() ? nullptr : listen.front(),
                           .quantities = SortedNodes(groessen.get()),
                           .months = SortedNodes(monate.get()),
                           .year = jahr};
    const std::string rows = ValueTableRows(table, transform->style);
    // xmlXPathNewString copies the text, so rows may go out of scope afterwards.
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
    // The emptiness test must come first, as front() of an empty span is undefined. An empty set
    // or a node that is no element gives false, not an error.
    const bool gueltig = !nodes.empty() && nodes.front()->type == XML_ELEMENT_NODE &&
                         CanonicalDate(RowDay(nodes.front()), RowMonth(nodes.front()), jahr);
    valuePush(parser, xmlXPathNewBoolean(gueltig ? 1 : 0));
}

} // namespace

void RegisterReportFunctions() {
    // The initialiser of a local static runs once, even with several threads calling, so later
    // calls cost nothing; its value serves no other purpose.
    static const bool registered = [] {
        xsltRegisterExtModuleFunction(Utf8("wert"), Utf8(kReportFunctionsNamespace), Wert);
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
