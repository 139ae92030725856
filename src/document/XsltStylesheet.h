#pragma once

#include "document/XmlDocument.h"

#include <libxml/tree.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

struct _xsltStylesheet;

namespace tavir {

// A named parameter of a stylesheet run. Text is bound as an XSLT string, so it is never read
// as an XPath expression; a number as an XPath number; a node as the node-set of that one node
// (p_InitDaten).
struct XsltParameter {
    std::string_view name;
    std::variant<std::string_view, const xmlNode*, long> value;
};

// The text of the stylesheet an xsl:include or xsl:import names by href; empty when the name is
// not one of the program's own stylesheets.
using XsltIncludeResolver = std::function<std::string_view(std::string_view href)>;

// An XSLT 1.0 stylesheet, compiled once and kept for the whole run. A run may neither read nor
// write files nor reach the network (document(), xsl:document are refused; xsl:include and
// xsl:import reach only the texts a resolver hands out while compiling), and
// the stylesheet text is parsed without network access, DTD loading or entity substitution.
// Whatever libxslt reports during a run fails it with XmlError carrying libxslt's text.
// A compiled stylesheet may run on several threads at once, each over documents of its own.
class XsltStylesheet {
public:
    // The stylesheet compiled earlier under this name, or the text compiled now and kept under
    // it. Its includes and imports come from resolver alone; without one, or for a name it
    // does not know, they fail. Throws XmlError when the text is not a stylesheet; nothing is
    // kept then.
    static const XsltStylesheet& Get(std::string_view name, std::string_view text,
                                     const XsltIncludeResolver& resolver = {});

    // The result tree as a document. Text outside the root element, which a document cannot
    // hold, is dropped.
    XmlDocPtr TransformToDocument(const XmlDocument& input,
                                  std::span<const XsltParameter> parameters = {}) const;
    // The result serialised as the stylesheet's xsl:output asks (method, encoding, indent).
    std::string TransformToBytes(const XmlDocument& input,
                                 std::span<const XsltParameter> parameters = {}) const;

    struct Free {
        void operator()(_xsltStylesheet* style) const;
    };

private:
    explicit XsltStylesheet(std::unique_ptr<_xsltStylesheet, Free> style);
    XmlDocPtr Run(const XmlDocument& input, std::span<const XsltParameter> parameters) const;

    std::unique_ptr<_xsltStylesheet, Free> style_;
};

} // namespace tavir
