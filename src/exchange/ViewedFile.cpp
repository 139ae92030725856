/*
 * Loads an XML file and makes sure that the document is a report, converting it first when it is
 * an interface file; an empty result means success.
 */
#include "exchange/ViewedFile.h"

#include "document/Messages.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"
#include "exchange/InterfaceFile.h"

namespace tavir {
namespace {

constexpr int kFileFormatInvalid = 202;

} // namespace

std::string LoadFileForViewing(const std::filesystem::path& path, const XmlDocument& reference,
                               XmlDocument& data) {
    std::string message;
    if (!LoadXmlFile(data, path, message)) {
        return message;
    }
    if (IsInterfaceFile(data)) {
        // The conversion is complete before Replace is called, so data can be both source and
        // target.
        data.Replace(ConvertInterfaceFile(data, reference));
    } else if (ElementName(data.Root()) != "quantitative_messdaten") {
        return std::string(MessageText(kFileFormatInvalid));
    }
    return {};
}

} // namespace tavir
