#pragma once

#include <string>
#include <string_view>

namespace tavir {

class XmlDocument;

// Rebuilds document as a new, empty report: root with AppInfo and AppVersion, kopf with its
// defaults, renumbered.
void BuildNewReport(XmlDocument& document, std::string_view programVersion);

// The rules by which an opened file is accepted as a report. On success AppVersion is set to
// the running program's version and the result is empty; otherwise it is the message for the
// user and the document must not be used.
std::string AcceptReport(XmlDocument& document, std::string_view programVersion);

} // namespace tavir
