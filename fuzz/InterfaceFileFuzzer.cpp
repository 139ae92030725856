// An interface file's bytes converted back into a report of this program, which is then checked
// as a whole.

#include "FuzzSupport.h"

#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "exchange/InterfaceFile.h"

namespace tavir {

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    PrepareInterfaceFileConversion();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    XmlDocument interfaceFile;
    if (!LoadXmlBytes(interfaceFile, FuzzBytes(data, size))) {
        return 0;
    }
    RequireTheRefusalsHeld(interfaceFile);
    if (!IsInterfaceFile(interfaceFile)) {
        return 0;
    }
    XmlDocument report;
    try {
        if (!InterfaceFileToReport(interfaceFile, FuzzReference(), TAVIR_VERSION, report).empty()) {
            return 0;
        }
    } catch (const XmlError&) {
        return 0;
    }
    CheckWholeReport(report);
    return 0;
}

} // namespace tavir
