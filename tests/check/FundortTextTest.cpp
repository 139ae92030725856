/*
 * Checks how the place of a finding is put into words. A faulty report is loaded, its elements get
 * their IDs, the checker collects all findings, and each place goes through BeschreibeFundort(),
 * which looks up its parts, and FundortText(), which joins them. The alias runs these tests as a
 * suite of their own on the fixture of the check.
 */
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
    // The stations and rows above carry no IDs, and a place refers to them by ID, so the numbering
    // has to come before the check.
    RenumberIds(data_);
    C_Pruefung pruefung = Checker(Pruefmodus::AlleBefundeSammeln);
    pruefung.Pruefe();

    std::vector<std::string> orte;
    for (const auto& befund : pruefung.Befunde()) {
        orte.push_back(FundortText(BeschreibeFundort(data_, *reference_, befund.ort)));
    }
    const std::string brunnen = "Messstelle 1 (4110/7934/00001)";
    // Rows are named by what a reader sees in them: a measuring point by its position, a month by
    // its name, a valid day as 05.03. and an impossible one as typed, 31.4. The code of the
    // station gets its slashes, and the second station, which has no code, shows only its number.
    EXPECT_EQ(orte, (std::vector<std::string>{
                        "Kopf, Anlage, Feld Name",
                        brunnen + ", Messpunkte, Zeile 2, Spalte Art des Messpunktes",
                        brunnen + ", Monatswerte, März, Spalte Entnahme (m³)",
                        brunnen + ", Tageswerte, 05.03., Spalte Entnahme (m³)",
                        brunnen + ", Tageswerte, 31.4., Spalte Tag.Monat.",
                        brunnen + ", Feld Jahresentnahme (m³/a)",
                        brunnen + ", Feld Max. Tagesentnahme (m³/d), Tag.Monat.",
                        "Messstelle 2, Spalte Kennzahl",
                    }));
    // The parts stand apart for a reader that takes them one by one.
    ASSERT_GE(pruefung.Befunde().size(), 3u);
    // Index 2 is the finding on abc in March. Parts not listed here must be at their defaults.
    EXPECT_EQ(BeschreibeFundort(data_, *reference_, pruefung.Befunde()[2].ort),
              (FundortTeile{.liste = Liste::Monatswerte,
                            .bereich = "Monatswerte",
                            .messstelle = 1,
                            .kennzahl = "4110/7934/00001",
                            .zeile = "März",
                            .spalte = "Entnahme (m³)"}));
    EXPECT_EQ(FundortText(BeschreibeFundort(data_, *reference_, {})), "");
}

// The header field of a finding is named by the window's label, without its marks.
TEST_F(FundortTextTest, HeaderFieldsByTheirLabels) {
    Load(R"(schnittstellenversion="1.0" objektart="WVA")", Brunnen());
    RenumberIds(data_);
    C_Pruefung pruefung = Checker(Pruefmodus::AlleBefundeSammeln);
    pruefung.Pruefe();
    std::vector<std::string> orte;
    for (const auto& befund : pruefung.Befunde()) {
        orte.push_back(FundortText(BeschreibeFundort(data_, *reference_, befund.ort)));
    }
    // Should there be fewer than six findings, resize() would fill up with empty texts and the
    // comparison would fail.
    orte.resize(6); // the station's findings follow
    EXPECT_EQ(orte, (std::vector<std::string>{
                        "Kopf, Feld Beobachtungsjahr",
                        "Kopf, Feld Auftraggeber",
                        "Kopf, Feld Anlass d. Messung",
                        "Kopf, Feld Empfänger",
                        "Kopf, Anlage, Feld Name",
                        "Kopf, Anlage, Feld Unternehmen",
                    }));
}

} // namespace
} // namespace tavir
