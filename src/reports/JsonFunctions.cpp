/*
 * Connects the JSON literal functions with libxslt as XPath extension functions. One template does
 * the XPath side for both: it pops the argument, calls the literal function and pushes the text it
 * returns.
 */
#include "reports/JsonFunctions.h"

#include "reports/JsonLiterals.h"

#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>

#include <string>

namespace tavir {
namespace {

using Literal = std::string (*)(std::string_view);

// The literal function is a template argument because libxslt calls a plain function pointer,
// which has no room for further data.
template <Literal literal> void ApplyToString(xmlXPathParserContextPtr parser, int argumentCount) {
    if (argumentCount != 1) {
        xmlXPathSetArityError(parser);
        return;
    }
    xmlChar* argument = xmlXPathPopString(parser);
    if (parser->error != XPATH_EXPRESSION_OK) {
        xmlFree(argument);
        return;
    }
    const std::string result =
        literal(argument ? reinterpret_cast<const char*>(argument) : std::string_view());
    xmlFree(argument);
    // The XPath object takes its own copy, so result may end with this call.
    valuePush(parser, xmlXPathNewString(reinterpret_cast<const xmlChar*>(result.c_str())));
}

} // namespace

void RegisterJsonFunctions() {
    // A static local is initialized once, even when several threads arrive together.
    static const bool registered = [] {
        const auto* uri = reinterpret_cast<const xmlChar*>(kJsonFunctionsNamespace);
        xsltRegisterExtModuleFunction(reinterpret_cast<const xmlChar*>("string"), uri,
                                      ApplyToString<JsonStringLiteral>);
        xsltRegisterExtModuleFunction(reinterpret_cast<const xmlChar*>("number"), uri,
                                      ApplyToString<JsonNumberLiteral>);
        return true;
    }();
    (void)registered;
}

} // namespace tavir
