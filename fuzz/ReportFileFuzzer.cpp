// A file's bytes opened as a report: loaded with the parser's safe options, accepted by the load
// rules, numbered, and checked as a whole.

#include "FuzzSupport.h"

#include "document/ElementIds.h"
#include "document/ReportFile.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"

namespace tavir {

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    XmlDocument report;
    if (!LoadXmlBytes(report, FuzzBytes(data, size))) {
        return 0;
    }
    RequireTheRefusalsHeld(report);
    if (!AcceptReport(report, TAVIR_VERSION).empty()) {
        return 0;
    }
    RenumberIds(report);
    CheckWholeReport(report);
    return 0;
}

} // namespace tavir
