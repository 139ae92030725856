/*
 * Turns a file on disk into a report document, for viewing or for editing, whichever of the two
 * kinds it is. Both loaders go through LoadAny, which parses the file, tells the kinds apart and
 * collects the unplaced values while the interface file is still unconverted. The view then
 * converts in place or checks the root's name, while the editor's loader has a data file accepted
 * and then numbered. Reasons for failure travel as message text, empty meaning success.
 */
#include "exchange/ViewedFile.h"

#include "document/ElementIds.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/ReportFile.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"
#include "exchange/InterfaceFile.h"

namespace tavir {
namespace {

// Loads the file into loaded; true for an interface file, whose unplaced values are then found.
bool LoadAny(const std::filesystem::path& path, const XmlDocument& reference, XmlDocument& loaded,
             std::vector<UnplacedValue>* unplaced, std::string& message,
             const ParsedGrandchild& grandchild) {
    // False has two meanings, which the callers tell apart by message: still empty, the file did
    // load but is no interface file. unplaced is then not touched.
    if (!LoadXmlFile(loaded, path, message, grandchild) || !IsInterfaceFile(loaded)) {
        return false;
    }
    if (unplaced) {
        *unplaced = UnplacedInterfaceValues(loaded, reference);
    }
    return true;
}

} // namespace

std::string LoadFileForViewing(const std::filesystem::path& path, const XmlDocument& reference,
                               XmlDocument& data, std::vector<UnplacedValue>* unplaced,
                               const ParsedGrandchild& grandchild) {
    std::string message;
    if (LoadAny(path, reference, data, unplaced, message, grandchild)) {
        data.Replace(ConvertInterfaceFile(data, reference));
    } else if (message.empty() && ElementName(data.Root()) != "quantitative_messdaten") {
        message = MessageText(message::kFileFormatInvalid);
    }
    return message;
}

std::string LoadFileAsReport(const std::filesystem::path& path, const XmlDocument& reference,
                             std::string_view programVersion, XmlDocument& data,
                             std::vector<UnplacedValue>* unplaced) {
    // Parsed into a document of its own, so that a file that fails to load leaves data as it was.
    XmlDocument loaded;
    std::string message;
    if (LoadAny(path, reference, loaded, unplaced, message, {})) {
        return InterfaceFileToReport(loaded, reference, programVersion, data);
    }
    if (!message.empty()) {
        return message;
    }
    data.Swap(loaded);
    message = AcceptReport(data, programVersion);
    if (message.empty()) {
        RenumberIds(data);
    }
    return message;
}

} // namespace tavir
