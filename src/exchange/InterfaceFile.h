#pragma once

#include "document/XmlDocument.h"
#include "document/XmlFile.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace tavir {

// The interface file (.wve) that a facility hands to the receiving authority, and the way back.

// The export time as the interface file's comment names it: local time, "%d.%m.%Y %H:%M:%S".
std::string ExportTimeText(std::time_t time);

// The interface file of a report, saved under target through a new file that replaces the target
// only once it is complete. Stations without values are left out; daily values count, and are
// written, only with mitTageswerten. The data document is only read: removing empty attributes
// and the plausibility check come before, as in the editor. XmlError when the conversion or the
// save fails, or when the file would be larger than maxBytes, the most the way back reads; the
// target is then as it was.
void ExportInterfaceFile(const XmlDocument& data, const XmlDocument& reference, bool mitTageswerten,
                         std::string_view exportTime, const std::filesystem::path& target,
                         std::uintmax_t maxBytes = kMaxInterfaceFileBytes);

// Compiles the stylesheets of the exchange now, so that threads started later share them
// without compiling.
void PrepareInterfaceFileConversion();

// An interface file is recognised by its root element kopf.
bool IsInterfaceFile(const XmlDocument& document);

// The report form of an interface file, for viewing: values back on the rows of their month or
// day, no IDs, no AppInfo. XmlError on failure.
XmlDocPtr ConvertInterfaceFile(const XmlDocument& interfaceFile, const XmlDocument& reference);

// The report an interface file holds, as a data file of this program: ConvertInterfaceFile with
// AppInfo and AppVersion, checked by the load rules of an opened file, IDs numbered. Returns the
// message of the load rules when they refuse it (report must not be saved then), else empty.
std::string InterfaceFileToReport(const XmlDocument& interfaceFile, const XmlDocument& reference,
                                  std::string_view programVersion, XmlDocument& report);

} // namespace tavir
