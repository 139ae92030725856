#pragma once

#include "check/Pruefung.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

namespace tavir {

inline void PrintTo(const Befund& befund, std::ostream* out) {
    const auto& o = befund.ort;
    *out << '"' << befund.text << "\" feld=" << static_cast<int>(o.feld)
         << " liste=" << static_cast<int>(o.liste) << " messstelle=" << o.messstelleId
         << " zeile=" << o.zeileId << " attribut=" << o.attribut << " monat=" << o.monat;
}

// The year the tests take as today.
constexpr int kHeute = 2010;

// A complete header of the observation year 2004.
constexpr const char* kKopf =
    R"(schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr="2004" auftraggeber="B" )"
    R"(anlass="1m101" empfaenger="Wasserbehörde" objektname="Anlage" betreiber="Werk")";

// A well of object kind 4110 (ID 2) with one measuring point (ID 3) at height 100, surveyed on
// 15.02.2004; `inhalt` adds its value containers.
inline std::string Brunnen(const std::string& inhalt = {}) {
    return R"(<messstelle ID="2" kennzahl="4110793400001" name="Brunnen 1"><messpunkte>)"
           R"(<mp ID="3" art="0k001" hoehe="100" gem_am="15.02.2004"/></messpunkte>)" +
           inhalt + "</messstelle>";
}

class CheckTest : public ::testing::Test {
protected:
    // The real reference data, read once for all tests.
    static void SetUpTestSuite() {
        std::ifstream in(TAVIR_SOURCE_DIR "/resources/InitDaten.xml", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        reference_ = std::make_unique<XmlDocument>();
        std::string message;
        ASSERT_TRUE(LoadXmlResource(*reference_, bytes, 143, message)) << message;
    }
    static void TearDownTestSuite() { reference_.reset(); }

    // Loads a report whose kopf carries the attributes and holds the stations.
    void Load(const std::string& kopf, const std::string& stationen) {
        const std::string text = "<quantitative_messdaten><kopf " + kopf + ">" + stationen +
                                 "</kopf></quantitative_messdaten>";
        std::string message;
        ASSERT_TRUE(LoadXmlResource(data_, text, 1, message)) << message << "\n" << text;
    }

    C_Pruefung Checker(Pruefmodus modus = Pruefmodus::BeimErstenBefundEnden) {
        return C_Pruefung(data_, *reference_, {.modus = modus, .aktuellesJahr = kHeute});
    }

    static inline std::unique_ptr<XmlDocument> reference_;
    XmlDocument data_;
};

} // namespace tavir
