#include "check/FundortText.h"
#include "CheckFixture.h"
#include "document/ElementIds.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavir {
namespace {

using FundortTextTest = CheckTest;

// The console prints each finding with its place; the places follow the IDs of the document.
TEST_F(FundortTextTest, NamesThePlaceOfEachFinding) {
    const std::string kopfOhneName =
        R"(schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr="2004" auftraggeber="B" )"
        R"(anlass="1m101" empfaenger="Wasserbehörde" betreiber="Werk")";
    Load(kopfOhneName,
         R"(<messstelle kennzahl="4110793400001" name="Brunnen 1"><messpunkte>)"
         R"(<mp art="0k001" hoehe="100" gem_am="15.02.2004"/>)"
         R"(<mp art="zz" hoehe="200" gem_am="01.01.2004"/></messpunkte>)"
         R"(<monatswerte><mw m="1" mg_Entn="5"/><mw m="3" mg_Entn="abc"/></monatswerte>)"
         R"(<tageswerte><mw t="5" m="3" mg_Entn="x"/><mw t="31" m="4" mg_Entn="1"/></tageswerte>)"
         R"(<jahreswerte><mw mg_Entn="-1"/></jahreswerte>)"
         R"(<max_tageswerte><mw mg_Entn="5"/></max_tageswerte></messstelle>)"
         R"(<messstelle name="ohne Kennzahl"/>)");
    RenumberIds(data_);
    C_Pruefung pruefung = Checker(Pruefmodus::AlleBefundeSammeln);
    pruefung.Pruefe();

    std::vector<std::string> orte;
    for (const auto& befund : pruefung.Befunde()) {
        orte.push_back(FundortText(data_, *reference_, befund.ort));
    }
    const std::string brunnen = "Messstelle 4110/7934/00001";
    EXPECT_EQ(orte, (std::vector<std::string>{
                        "Kopfdaten",
                        brunnen + ", Messpunkte, Zeile 2",
                        brunnen + ", Monatswerte, März",
                        brunnen + ", Tageswerte, 05.03.",
                        brunnen + ", Tageswerte, 31.4.",
                        brunnen + ", Jahresentnahme (m³/a)",
                        brunnen + ", Max. Tagesentnahme (m³/d), Tag.Monat.",
                        "Messstelle Nr. 2",
                    }));
    EXPECT_EQ(FundortText(data_, *reference_, {}), "");
}

} // namespace
} // namespace tavir
