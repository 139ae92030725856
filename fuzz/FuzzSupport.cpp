/*
 * Gives the fuzz targets their shared reference document and the properties they enforce on loaded
 * documents and checked reports. CheckWholeReport changes the report it is given, checks it, and
 * sends one that passed and has values out through the export and back in again. A broken property
 * prints a line to standard error and aborts the process, while an XmlError counts as an ordinary
 * end of the run.
 */
#include "FuzzSupport.h"

#include "check/FundortText.h"
#include "check/Pruefung.h"
#include "document/ElementIds.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "document/XmlParse.h"
#include "exchange/InterfaceFile.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace tavir {

const XmlDocument& FuzzReference() {
    // The initialiser runs on the first call only; the document is never deleted, so the returned
    // reference stays valid until the process ends.
    static const XmlDocument* reference = [] {
        std::ifstream in(TAVIR_REFERENCE_FILE, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        auto* document = new XmlDocument;
        std::string message;
        if (!LoadXmlResource(*document, bytes, 143, message)) {
            std::cerr << TAVIR_REFERENCE_FILE << ": " << message << '\n';
            std::abort();
        }
        return document;
    }();
    return *reference;
}

namespace {

std::size_t AttributeCount(const xmlNode* element) {
    std::size_t count = 0;
    for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next) {
        ++count;
    }
    return count;
}

// Looks at the descendants only: the attributes of the node passed in are not counted.
bool WithinAttributeBound(const xmlNode* node) {
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE &&
            (AttributeCount(child) > kMaxAttributesPerElement || !WithinAttributeBound(child))) {
            return false;
        }
    }
    return true;
}

// What the export writes of a report that passed the check, the way back must read: the file
// loads, and it converts to a report that the load rules accept.
void RequireTheWayBackReadsTheExport(const XmlDocument& data) {
    // The process id keeps fuzzers running side by side from overwriting each other's file; within
    // one process each export reuses the same name.
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("tavir-fuzz-" + std::to_string(::getpid()) + ".wve");
    try {
        ExportInterfaceFile(data, FuzzReference(), true, "01.01.2025 00:00:00", file);
    } catch (const XmlError&) {
        return; // refused with its message: nothing was written
    }
    XmlDocument interfaceFile;
    XmlDocument report;
    std::string message;
    const bool loaded = LoadXmlFile(interfaceFile, file, message);
    std::error_code ignored;
    // Removed before the result is judged, because the abort below would leave the file behind.
    std::filesystem::remove(file, ignored);
    // The conversion runs only if the file loaded, so the message printed comes from whichever of
    // the two steps failed.
    if (!loaded ||
        !(message = InterfaceFileToReport(interfaceFile, FuzzReference(), TAVIR_VERSION, report))
             .empty()) {
        std::cerr << "the way back refuses the export of a checked report: " << message << '\n';
        std::abort();
    }
}

} // namespace

void RequireTheRefusalsHeld(const XmlDocument& document) {
    const xmlDtd* declaration = document.get()->intSubset;
    if ((declaration &&
         (declaration->entities || declaration->pentities || declaration->attributes)) ||
        !WithinAttributeBound(document.node())) {
        std::cerr << "a loaded document declares entities or attributes, or holds an element with "
                     "more attributes than the bound\n";
        std::abort();
    }
}

void CheckWholeReport(XmlDocument& data) {
    try {
        // Must come before the check, so that the findings, their places and the export all refer
        // to the same document.
        RemoveEmptyAttributes(data);
        C_Pruefung pruefung(data, FuzzReference(),
                            {.modus = Pruefmodus::AlleBefundeSammeln, .aktuellesJahr = kFuzzYear});
        const bool passed = pruefung.Pruefe();
        const Fundorte orte(data, FuzzReference());
        for (const Befund& befund : pruefung.Befunde()) {
            FundortText(orte.Beschreibe(befund.ort));
        }
        pruefung.PruefeExport(false);
        // A report with findings never reaches the export, and one without values has nothing to
        // write.
        if (passed &&
            pruefung.PruefeExport(true).ergebnis != ExportVorpruefung::Ergebnis::KeineMesswerte) {
            RequireTheWayBackReadsTheExport(data);
        }
    } catch (const XmlError&) {
    }
}

} // namespace tavir
