#pragma once

#include <libxml/tree.h>

#include <string>
#include <string_view>

namespace tavir {

// The attribute as XPath's @name finds it: that local name outside any namespace; nullptr when
// the element has none.
const xmlNode* UnqualifiedAttribute(const xmlNode* element, std::string_view name);

// The first attribute that @*[name() = $name] finds: name() is the qualified name, prefix and
// all; nullptr when the element has none.
const xmlNode* AttributeByName(const xmlNode* element, std::string_view qualified);

// XPath's string value of the node; empty for none.
std::string NodeText(const xmlNode* node);

} // namespace tavir
