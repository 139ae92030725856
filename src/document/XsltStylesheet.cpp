#include "document/XsltStylesheet.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/XmlError.h"

#include <libxml/parser.h>
#include <libxml/xpathInternals.h>
#include <libxslt/documents.h>
#include <libxslt/extensions.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/variables.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace tavir {
namespace {

// Stylesheets are parsed like libxslt parses them itself, but without fetching anything: no
// network, no external DTD, no entity substitution.
constexpr int kParseOptions =
    XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The XPath function through which a run receives its node parameters; see BindParameters.
constexpr const char* kParameterNode = "tavir-parameter-node";

const xmlChar* Utf8(const char* text) {
    return reinterpret_cast<const xmlChar*>(text);
}

struct SecurityPrefsFree {
    void operator()(xsltSecurityPrefs* prefs) const { xsltFreeSecurityPrefs(prefs); }
};
struct TransformContextFree {
    void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};

// The resolver of the stylesheet being compiled; none outside Get, so a run reads nothing.
const XsltIncludeResolver* activeResolver = nullptr;

bool Resolves(const char* href) {
    return activeResolver && *activeResolver && href && !(*activeResolver)(href).empty();
}

// A read is allowed only of a name the active resolver knows; the loader below then takes its
// text from the resolver, never from the file system.
int AllowEmbeddedOnly(xsltSecurityPrefs*, xsltTransformContext*, const char* path) {
    return Resolves(path) ? 1 : 0;
}

// Forbids every file and network access. The same preferences are the process default, which
// is what xsl:include and xsl:import are checked against while a stylesheet compiles.
xsltSecurityPrefs* ForbidAllAccess() {
    static const std::unique_ptr<xsltSecurityPrefs, SecurityPrefsFree> prefs = [] {
        std::unique_ptr<xsltSecurityPrefs, SecurityPrefsFree> created(xsltNewSecurityPrefs());
        for (const xsltSecurityOption option :
             {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY, XSLT_SECPREF_READ_NETWORK,
              XSLT_SECPREF_WRITE_NETWORK}) {
            xsltSetSecurityPrefs(created.get(), option, xsltSecurityForbid);
        }
        xsltSetSecurityPrefs(created.get(), XSLT_SECPREF_READ_FILE, AllowEmbeddedOnly);
        xsltSetDefaultSecurityPrefs(created.get());
        return created;
    }();
    return prefs.get();
}

// libxslt reports in printf-style pieces; they are gathered into text.
void AppendFormatted(std::string* text, const char* format, std::va_list arguments) {
    std::va_list measuring;
    va_copy(measuring, arguments);
    const int size = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (text && size > 0) {
        std::string piece(static_cast<std::size_t>(size) + 1, '\0');
        std::vsnprintf(piece.data(), piece.size(), format, arguments);
        piece.resize(static_cast<std::size_t>(size));
        *text += piece;
    }
}

// Gathers into the text context points to.
void Collect(void* context, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    AppendFormatted(static_cast<std::string*>(context), format, arguments);
    va_end(arguments);
}

// libxslt's handler for what it reports outside a transformation context is one for the whole
// process; it hands each report to the listener of the thread that made it.
thread_local std::string* listeningText = nullptr;

void CollectForThread(void*, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    AppendFormatted(listeningText, format, arguments);
    va_end(arguments);
}

// Catches what libxslt reports outside a transformation context (compiling, above all) on this
// thread for as long as it lives; nothing goes to the console at any time.
class ReportListener {
public:
    ReportListener() : outer_(listeningText) {
        static std::once_flag installed;
        std::call_once(installed, [] { xsltSetGenericErrorFunc(nullptr, CollectForThread); });
        listeningText = &text_;
    }
    ~ReportListener() { listeningText = outer_; }
    ReportListener(const ReportListener&) = delete;
    ReportListener& operator=(const ReportListener&) = delete;

    std::string& text() { return text_; }

private:
    std::string text_;
    std::string* outer_;
};

// Included and imported stylesheets are parsed from the resolver's text with the options of the
// main text, into the dictionary of the stylesheet that includes them, as libxslt expects.
xmlDoc* LoadEmbedded(const xmlChar* uri, xmlDict* dictionary, int, void*, xsltLoadType type) {
    const char* href = reinterpret_cast<const char*>(uri);
    if (type != XSLT_LOAD_STYLESHEET || !Resolves(href)) {
        return nullptr;
    }
    const std::string_view text = (*activeResolver)(href);
    xmlParserCtxt* parser = xmlNewParserCtxt();
    if (!parser) {
        return nullptr;
    }
    if (dictionary) {
        xmlDictFree(parser->dict);
        parser->dict = dictionary;
        xmlDictReference(dictionary);
    }
    xmlDoc* document = xmlCtxtReadMemory(parser, text.data(), static_cast<int>(text.size()), href,
                                         nullptr, kParseOptions);
    xmlFreeParserCtxt(parser);
    return document;
}

// Lends the resolver and the loader to libxslt for one compilation.
class IncludeScope {
public:
    explicit IncludeScope(const XsltIncludeResolver& resolver) {
        activeResolver = &resolver;
        xsltSetLoaderFunc(LoadEmbedded);
    }
    ~IncludeScope() {
        xsltSetLoaderFunc(nullptr);
        activeResolver = nullptr;
    }
    IncludeScope(const IncludeScope&) = delete;
    IncludeScope& operator=(const IncludeScope&) = delete;
};

[[noreturn]] void ThrowReport(std::string text, int fallback) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    throw XmlError(text.empty() ? std::string(MessageText(fallback)) : text);
}

void ParameterNode(xmlXPathParserContextPtr parser, int argumentCount) {
    if (argumentCount != 1) {
        xmlXPathSetArityError(parser);
        return;
    }
    const auto index = static_cast<std::size_t>(xmlXPathPopNumber(parser));
    const xsltTransformContext* transform = xsltXPathGetTransformContext(parser);
    const auto* nodes =
        transform ? static_cast<const std::vector<xmlNode*>*>(transform->_private) : nullptr;
    xmlNode* node = nodes && index < nodes->size() ? (*nodes)[index] : nullptr;
    valuePush(parser, xmlXPathNewNodeSet(node));
}

// Text is bound quoted, so it stays a string whatever it contains. A number and a node are bound
// through expressions the program writes itself: the digits of the number, or a call of
// ParameterNode for the node, which cannot be written as a parameter text at all.
bool BindParameters(xsltTransformContext* context, std::span<const XsltParameter> parameters,
                    std::vector<xmlNode*>& nodes) {
    context->_private = &nodes;
    xmlXPathRegisterFunc(context->xpathCtxt, Utf8(kParameterNode), ParameterNode);
    for (const auto& parameter : parameters) {
        const std::string name(parameter.name);
        int status = 0;
        if (const auto* text = std::get_if<std::string_view>(&parameter.value)) {
            const std::string value(*text);
            status = xsltQuoteOneUserParam(context, Utf8(name.c_str()), Utf8(value.c_str()));
        } else if (const auto* number = std::get_if<long>(&parameter.value)) {
            status = xsltEvalOneUserParam(context, Utf8(name.c_str()),
                                          Utf8(std::to_string(*number).c_str()));
        } else {
            nodes.push_back(const_cast<xmlNode*>(std::get<const xmlNode*>(parameter.value)));
            const std::string call =
                std::string(kParameterNode) + "(" + std::to_string(nodes.size() - 1) + ")";
            status = xsltEvalOneUserParam(context, Utf8(name.c_str()), Utf8(call.c_str()));
        }
        if (status != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

void XsltStylesheet::Free::operator()(_xsltStylesheet* style) const {
    xsltFreeStylesheet(style);
}

XsltStylesheet::XsltStylesheet(std::unique_ptr<_xsltStylesheet, Free> style)
    : style_(std::move(style)) {}

const XsltStylesheet& XsltStylesheet::Get(std::string_view name, std::string_view text,
                                          const XsltIncludeResolver& resolver) {
    static std::map<std::string, XsltStylesheet, std::less<>> compiled;
    static std::mutex compiling;
    const std::lock_guard lock(compiling);
    if (const auto found = compiled.find(name); found != compiled.end()) {
        return found->second;
    }
    ForbidAllAccess();
    xmlResetLastError();
    XmlDocPtr document(
        xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, kParseOptions));
    if (!document) {
        ThrowLastXmlError(std::string(MessageText(message::kStylesheetFaulty)).c_str());
    }
    ReportListener listener;
    const IncludeScope includes(resolver);
    std::unique_ptr<_xsltStylesheet, Free> style(xsltParseStylesheetDoc(document.get()));
    if (!style) {
        ThrowReport(listener.text(), message::kStylesheetFaulty); // the document is still ours then
    }
    document.release(); // the stylesheet owns it now
    if (style->errors > 0) {
        ThrowReport(listener.text(), message::kStylesheetFaulty);
    }
    return compiled.emplace(std::string(name), XsltStylesheet(std::move(style))).first->second;
}

XmlDocPtr XsltStylesheet::Run(const XmlDocument& input,
                              std::span<const XsltParameter> parameters) const {
    ReportListener listener;
    std::string& report = listener.text();
    // libxslt takes the input as writable; a run only reads it.
    xmlDoc* source = input.get();
    std::unique_ptr<xsltTransformContext, TransformContextFree> context(
        xsltNewTransformContext(style_.get(), source));
    if (!context) {
        ThrowReport(report, message::kTransformFailed);
    }
    xsltSetTransformErrorFunc(context.get(), &report, Collect);
    xsltSetCtxtSecurityPrefs(ForbidAllAccess(), context.get());
    std::vector<xmlNode*> nodes;
    if (!BindParameters(context.get(), parameters, nodes)) {
        ThrowReport(report, message::kTransformFailed);
    }

    XmlDocPtr result(
        xsltApplyStylesheetUser(style_.get(), source, nullptr, nullptr, nullptr, context.get()));
    // A refused file access or an xsl:message is reported without stopping the run; the result
    // would lack what the stylesheet meant to write, so any report fails the run.
    if (!result || context->state != XSLT_STATE_OK || !report.empty()) {
        ThrowReport(report, message::kTransformFailed);
    }
    return result;
}

XmlDocPtr XsltStylesheet::TransformToDocument(const XmlDocument& input,
                                              std::span<const XsltParameter> parameters) const {
    XmlDocPtr result = Run(input, parameters);
    xmlNode* child = result->children;
    while (child) {
        xmlNode* next = child->next;
        if (child->type == XML_TEXT_NODE) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        }
        child = next;
    }
    return result;
}

std::string XsltStylesheet::TransformToBytes(const XmlDocument& input,
                                             std::span<const XsltParameter> parameters) const {
    const XmlDocPtr result = Run(input, parameters);
    xmlChar* bytes = nullptr;
    int size = 0;
    if (xsltSaveResultToString(&bytes, &size, result.get(), style_.get()) != 0) {
        ThrowReport({}, message::kTransformFailed);
    }
    const XmlCharPtr owned(bytes);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size))
                 : std::string();
}

} // namespace tavir
