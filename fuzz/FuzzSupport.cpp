#include "FuzzSupport.h"

#include "check/FundortText.h"
#include "check/Pruefung.h"
#include "document/ElementIds.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"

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

void CheckWholeReport(XmlDocument& data) {
    try {
        RemoveEmptyAttributes(data);
        C_Pruefung pruefung(data, FuzzReference(),
                            {.modus = Pruefmodus::AlleBefundeSammeln, .aktuellesJahr = kFuzzYear});
        pruefung.Pruefe();
        for (const Befund& befund : pruefung.Befunde()) {
            FundortText(BeschreibeFundort(data, FuzzReference(), befund.ort));
        }
        pruefung.PruefeExport(false);
        pruefung.PruefeExport(true);
    } catch (const XmlError&) {
    }
}

} // namespace tavir
