#include "FuzzSupport.h"

#include "check/FundortText.h"
#include "check/Pruefung.h"
#include "document/ElementIds.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "document/XmlParse.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace tavir {

const XmlDocument& FuzzReference() {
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

bool WithinAttributeBound(const xmlNode* node) {
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE &&
            (AttributeCount(child) > kMaxAttributesPerElement || !WithinAttributeBound(child))) {
            return false;
        }
    }
    return true;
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
        RemoveEmptyAttributes(data);
        C_Pruefung pruefung(data, FuzzReference(),
                            {.modus = Pruefmodus::AlleBefundeSammeln, .aktuellesJahr = kFuzzYear});
        pruefung.Pruefe();
        const Fundorte orte(data, FuzzReference());
        for (const Befund& befund : pruefung.Befunde()) {
            FundortText(orte.Beschreibe(befund.ort));
        }
        pruefung.PruefeExport(false);
        pruefung.PruefeExport(true);
    } catch (const XmlError&) {
    }
}

} // namespace tavir
