#pragma once

#include <cstddef>

namespace tavir {

class XmlDocument;

// A hash of the document's content as it would be saved (empty attributes are removed first),
// to tell whether a report changed since it was last created, opened or saved.
std::size_t DocumentFingerprint(XmlDocument& document);

} // namespace tavir
