/*
 * Feeds small faulty reports to the checker and compares the finding, text and place, with a table
 * of expectations. A case is a header attribute string and a station string, mostly built by
 * changing one thing in the fixture's good header or well. Load() wraps both into a document and a
 * new checker walks it. The second test stays on the accepted side of the same limits, and the
 * third covers the option that changes how annual values are named.
 */
#include "CheckFixture.h"

#include <regex>
#include <string>
#include <vector>

namespace tavir {
namespace {

// The complete header with one attribute set to another value.
std::string KopfMit(const std::string& attr, const std::string& value) {
    // The word boundary keeps a name from matching inside a longer word, and the class without
    // quotes ends the match at the closing quote, so the next attributes survive. An empty value
    // leaves the attribute in place without text, which is how the cases express a missing entry.
    // A name that kKopf lacks changes nothing.
    return std::regex_replace(kKopf, std::regex("\\b" + attr + "=\"[^\"]*\""),
                              attr + "=\"" + value + "\"");
}

// The field alone locates a header finding; the list, row and cell members keep their defaults.
// Findings on the whole report, such as a wrong version, expect an empty Fundort instead.
Fundort Feldort(Feld feld) {
    return {.feld = feld};
}

// The annual total, the maximum and its day belong to the station too, so their findings share
// this place in the code cell and differ only by the field passed in.
Fundort Stationsort(int station, Feld feld = Feld::Keines) {
    return {
        .feld = feld, .liste = Liste::Messstellen, .messstelleId = station, .attribut = "kennzahl"};
}

// A cell of a lower list of the well of Brunnen(), named by its attribute.
Fundort Zelle(Liste liste, int zeile, const char* attribut, int monat = 0) {
    // The station is fixed at 2 because Brunnen() gives its well that ID. The cases pass a month
    // only for rows of daily values; elsewhere it stays 0.
    return {
        .liste = liste, .messstelleId = 2, .zeileId = zeile, .attribut = attribut, .monat = monat};
}

// Takes the bare attributes of one row and fixes its ID at 10, where the cases then expect their
// finding. Two monthly rows need a container written out by hand.
std::string Monat(const std::string& attrs) {
    return R"(<monatswerte><mw ID="10" )" + attrs + "/></monatswerte>";
}

// Takes whole rows, since the duplicate cases need two and tell them apart by the IDs 20 and 21.
std::string Tage(const std::string& rows) {
    return "<tageswerte>" + rows + "</tageswerte>";
}

// A second measuring point (ID 4) of the well.
std::string ZweiterMesspunkt(const std::string& attrs) {
    // The new point goes directly before the closing tag, hence after point 3. The order matters
    // when both are surveyed on 15.02.2004: the finding is then expected at point 3.
    return std::regex_replace(Brunnen(), std::regex("</messpunkte>"),
                              R"(<mp ID="4" )" + attrs + "/></messpunkte>");
}

// The unnamed namespace keeps this type apart from the different Fall in HinweiseTest.cpp; with
// external linkage the two would break the one-definition rule in a common test program.
struct Fall {
    const char* name;
    std::string kopf;
    std::string stationen;
    Befund befund;
};

// Checker() ends at the first finding by default, so a case with two faults also fixes which rule
// comes first: with month 13 and value abc in one row, the value is reported, not the month.
TEST_F(CheckTest, EachRuleGivesItsTextAndPlace) {
    // Second line of the message for a height or flow rate out of range. A height of 99 beside the
    // only point at 100 is within range but matches no point, so its message comes without this
    // line.
    const std::string kBereichMph = "\nDer Wert muss zwischen 0.00 und 9999.99 liegen.";
    // Withdrawal and discharge amounts have the higher limit. The line also follows a text that is
    // no number, such as 1.234,5 with its two separators.
    const std::string kBereichEntn = "\nDer Wert muss zwischen 0.00 und 999999999.99 liegen.";
    // Some places need explaining. The days 1.5. and 01.05. are equal as numbers and are reported
    // at the first, row 20. A month written 3x is refused, yet the place still carries month 3. A
    // row without a value points at the cell where one is missing: mg_WiR for a month with a
    // height, mg_Entn for a day of the well, mg_Wst for a day of kind 1131. The maximum of kind
    // 4120 is read from mg_Abl but reported at the same field as a withdrawal.
    const std::vector<Fall> faelle = {
        // Header
        {"version missing",
         KopfMit("schnittstellenversion", ""),
         Brunnen(),
         {"Das Attribut <schnittstellenversion> fehlt.", {}}},
        {"version 1.00",
         KopfMit("schnittstellenversion", "1.00"),
         Brunnen(),
         {"Der Wert <1.00> für das Attribut <schnittstellenversion> ist ungültig.", {}}},
        {"year missing",
         KopfMit("beobachtungsjahr", " "),
         Brunnen(),
         {"Feld <Beobachtungsjahr> muss angegeben werden.", Feldort(Feld::Beobachtungsjahr)}},
        {"year 0999",
         KopfMit("beobachtungsjahr", "0999"),
         Brunnen(),
         {"Das Beobachtungjahr <0999> ist ungültig.", Feldort(Feld::Beobachtungsjahr)}},
        {"next year",
         KopfMit("beobachtungsjahr", "2011"),
         Brunnen(),
         {"Das Beobachtungjahr <2011> ist ungültig.", Feldort(Feld::Beobachtungsjahr)}},
        {"year of five digits",
         KopfMit("beobachtungsjahr", "02004"),
         Brunnen(),
         {"Das Beobachtungjahr <02004> ist ungültig.", Feldort(Feld::Beobachtungsjahr)}},
        {"client",
         KopfMit("auftraggeber", ""),
         Brunnen(),
         {"Feld <Auftraggeber> muss angegeben werden.", Feldort(Feld::Auftraggeber)}},
        {"reason",
         KopfMit("anlass", ""),
         Brunnen(),
         {"Feld <Art d. Untersuchung> muss angegeben werden.", Feldort(Feld::Anlass)}},
        {"recipient",
         KopfMit("empfaenger", ""),
         Brunnen(),
         {"Feld <Empfänger> muss angegeben werden.", Feldort(Feld::Empfaenger)}},
        {"facility",
         KopfMit("objektname", ""),
         Brunnen(),
         {"Feld <Name> der Anlage muss angegeben werden.", Feldort(Feld::Objektname)}},
        {"operator",
         KopfMit("betreiber", ""),
         Brunnen(),
         {"Feld <Unternehmen> der Anlage muss angegeben werden.", Feldort(Feld::Betreiber)}},

        // Stations
        {"no station", kKopf, "", {"Die Anlage hat keine Messstelle.", {}}},
        {"map sheet 5325",
         kKopf,
         R"(<messstelle ID="2" kennzahl="4110/5325/00001"/>)",
         {"Die Kennzahl der Messstelle <4110/5325/00001> ist ungültig.\n\n=> TK25-Nummer ist "
          "ungültig.",
          Stationsort(2)}},
        {"running number 0",
         kKopf,
         R"(<messstelle ID="2" kennzahl="4110793400000"/>)",
         {"Die Kennzahl der Messstelle <4110793400000> ist ungültig.\n\n=> Die lfd. Nummer ist "
          "ungültig.",
          Stationsort(2)}},
        {"duplicate station",
         kKopf,
         R"(<messstelle ID="5" kennzahl="4130793400001"/><messstelle ID="6" kennzahl="4130/7934/00001"/>)"
         R"(<messstelle ID="7" kennzahl="4130793400001"/>)",
         {"Die Messstelle darf nicht mehrfach definiert werden.", Stationsort(5)}},

        // Measuring points
        {"kind missing",
         kKopf,
         ZweiterMesspunkt(R"(hoehe="90" gem_am="1.1.2004")"),
         {"Die Art des Messpunktes muss angegeben werden.", Zelle(Liste::Messpunkte, 4, "art")}},
        {"kind unknown",
         kKopf,
         ZweiterMesspunkt(R"(art="0k099" hoehe="90" gem_am="1.1.2004")"),
         {"Die Art des Messpunktes <0k099> ist ungültig.", Zelle(Liste::Messpunkte, 4, "art")}},
        {"text without Sonstiges",
         kKopf,
         ZweiterMesspunkt(R"(art="0k001" art_text="Pegel" hoehe="90" gem_am="1.1.2004")"),
         {"Feld <Sonstiges> darf nur bei Wahl eines Messpunktes der Art <Sonstiges> belegt "
          "werden.",
          Zelle(Liste::Messpunkte, 4, "art_text")}},
        {"height missing",
         kKopf,
         ZweiterMesspunkt(R"(art="0k012" art_text="Pegel")"),
         {"Der Messpunkt muss angegeben werden.", Zelle(Liste::Messpunkte, 4, "hoehe")}},
        {"height too large",
         kKopf,
         ZweiterMesspunkt(R"(art="0k001" hoehe="10000")"),
         {"Der Messpunkt <10000> ist ungültig." + kBereichMph,
          Zelle(Liste::Messpunkte, 4, "hoehe")}},
        {"survey date missing",
         kKopf,
         ZweiterMesspunkt(R"(art="0k001" hoehe="90")"),
         {"Der Tag der Einmessung muss angegeben werden.", Zelle(Liste::Messpunkte, 4, "gem_am")}},
        {"survey date invalid",
         kKopf,
         ZweiterMesspunkt(R"(art="0k001" hoehe="90" gem_am="30.2.2004")"),
         {"Der Tag der Einmessung <30.2.2004> ist ungültig.",
          Zelle(Liste::Messpunkte, 4, "gem_am")}},
        {"survey after the year",
         kKopf,
         ZweiterMesspunkt(R"(art="0k001" hoehe="90" gem_am="1.1.2005")"),
         {"Der Tag der Einmessung darf nicht nach dem Beobachtungsjahr liegen.",
          Zelle(Liste::Messpunkte, 4, "gem_am")}},
        {"survey date twice, on the first",
         kKopf,
         ZweiterMesspunkt(R"(art="0k001" hoehe="90" gem_am="15.2.2004")"),
         {"Der Tag der Einmessung darf nicht mehrfach definiert werden.",
          Zelle(Liste::Messpunkte, 3, "gem_am")}},

        // Monthly values
        {"value not a number",
         kKopf,
         Brunnen(Monat(R"(m="3" mg_Entn="1.234,5")")),
         {"Der Messwert <1.234,5> für die Messgöße <Entnahme (m³)> ist ungültig." + kBereichEntn,
          Zelle(Liste::Monatswerte, 10, "mg_Entn")}},
        {"value below range",
         kKopf,
         Brunnen(Monat(R"(m="3" mg_WabgQF="-1")")),
         {"Der Messwert <-1> für die Messgöße <Förderstrom (l/s)> ist ungültig." + kBereichMph,
          Zelle(Liste::Monatswerte, 10, "mg_WabgQF")}},
        {"month that cannot be",
         kKopf,
         Brunnen(Monat(R"(m="13" mg_Entn="5")")),
         {"Der Monat <13> des Messwertes ist ungültig.", Zelle(Liste::Monatswerte, 10, "m")}},
        {"month given twice",
         kKopf,
         Brunnen(R"(<monatswerte><mw ID="10" m="3" mg_Entn="5"/><mw ID="11" m="3" mg_Entn="6"/>)"
                 "</monatswerte>"),
         {"Der Monat <März> des Messwertes ist mehrfach definiert.",
          Zelle(Liste::Monatswerte, 10, "m")}},
        {"the row's own finding comes first",
         kKopf,
         Brunnen(Monat(R"(m="13" mg_Entn="abc")")),
         {"Der Messwert <abc> für die Messgöße <Entnahme (m³)> ist ungültig." + kBereichEntn,
          Zelle(Liste::Monatswerte, 10, "mg_Entn")}},
        {"row height out of range",
         kKopf,
         Brunnen(Monat(R"(m="3" mg_Entn="5" mph="-3")")),
         {"Der Messpunkt <-3> ist ungültig." + kBereichMph, Zelle(Liste::Monatswerte, 10, "mph")}},
        {"row height without point",
         kKopf,
         Brunnen(Monat(R"(m="3" mg_Entn="5" mph="99")")),
         {"Der Messpunkt <99> ist ungültig.", Zelle(Liste::Monatswerte, 10, "mph")}},
        {"month before survey",
         kKopf,
         Brunnen(Monat(R"(m="1" mg_WiR="5" mph="100")")),
         {"Das Datum <Januar 2004> des Messwertes liegt vor dem Tag der Einmessung <15.02.2004> "
          "für den Messpunkt <100>.",
          Zelle(Liste::Monatswerte, 10, "mph")}},
        {"month that is no number",
         kKopf,
         Brunnen(Monat(R"(m="3x" mg_Entn="5")")),
         {"Der Monat <3x> des Messwertes ist ungültig.", Zelle(Liste::Monatswerte, 10, "m")}},
        {"month with a sign",
         kKopf,
         Brunnen(Monat(R"(m="+3" mg_Entn="5")")),
         {"Der Monat <+3> des Messwertes ist ungültig.", Zelle(Liste::Monatswerte, 10, "m")}},
        {"month with point only",
         kKopf,
         Brunnen(Monat(R"(m="3" mph="100,00")")),
         {"Messwert für den Monat März fehlt.", Zelle(Liste::Monatswerte, 10, "mg_WiR")}},

        // Daily values
        {"31st of April",
         kKopf,
         Brunnen(Tage(R"(<mw ID="20" t="31" m="4" mg_Entn="1"/>)")),
         {"Das Datum <31.4.> des Messwertes ist ungültig.", Zelle(Liste::Tageswerte, 20, "t", 4)}},
        {"day with a letter",
         kKopf,
         Brunnen(Tage(R"(<mw ID="20" t="5x" m="3" mg_Entn="1"/>)")),
         {"Das Datum <5x.3.> des Messwertes ist ungültig.", Zelle(Liste::Tageswerte, 20, "t", 3)}},
        {"month with a letter",
         kKopf,
         Brunnen(Tage(R"(<mw ID="20" t="6" m="3x" mg_Entn="1"/>)")),
         {"Das Datum <6.3x.> des Messwertes ist ungültig.", Zelle(Liste::Tageswerte, 20, "t", 3)}},
        {"day with a sign",
         kKopf,
         Brunnen(Tage(R"(<mw ID="20" t="+7" m="4" mg_Entn="1"/>)")),
         {"Das Datum <+7.4.> des Messwertes ist ungültig.", Zelle(Liste::Tageswerte, 20, "t", 4)}},
        {"day with a point",
         kKopf,
         Brunnen(Tage(R"(<mw ID="20" t="2.5" m="4" mg_Entn="1"/>)")),
         {"Das Datum <2.5.4.> des Messwertes ist ungültig.", Zelle(Liste::Tageswerte, 20, "t", 4)}},
        {"day with an exponent",
         kKopf,
         Brunnen(Tage(R"(<mw ID="20" t="1e1" m="4" mg_Entn="1"/>)")),
         {"Das Datum <1e1.4.> des Messwertes ist ungültig.", Zelle(Liste::Tageswerte, 20, "t", 4)}},
        {"a day that is no number is no duplicate",
         kKopf,
         Brunnen(Tage(
             R"(<mw ID="20" t="5x" m="3" mg_Entn="1"/><mw ID="21" t="5" m="3" mg_Entn="2"/>)")),
         {"Das Datum <5x.3.> des Messwertes ist ungültig.", Zelle(Liste::Tageswerte, 20, "t", 3)}},
        {"1st of May twice",
         kKopf,
         Brunnen(Tage(R"(<mw ID="20" t="1" m="5" mg_Entn="1"/><mw ID="21" t="01" m="05"/>)")),
         {"Das Datum <01.05.2004> des Messwertes ist mehrfach definiert.",
          Zelle(Liste::Tageswerte, 20, "t", 5)}},
        {"day before survey",
         kKopf,
         Brunnen(Tage(R"(<mw ID="20" t="14" m="2" mg_Entn="1" mph="100"/>)")),
         {"Das Datum <14.02.2004> des Messwertes liegt vor dem Tag der Einmessung <15.02.2004> "
          "für den Messpunkt <100>.",
          Zelle(Liste::Tageswerte, 20, "mph", 2)}},
        {"day without value",
         kKopf,
         Brunnen(Tage(R"(<mw ID="20" t="5" m="3" mph="100"/>)")),
         {"Messwert für das Datum <05.03.2004> fehlt.",
          Zelle(Liste::Tageswerte, 20, "mg_Entn", 3)}},
        {"day without value, heights first",
         kKopf,
         R"(<messstelle ID="2" kennzahl="1131793400001"><tageswerte><mw ID="20" t="5" m="3"/>)"
         R"(</tageswerte></messstelle>)",
         {"Messwert für das Datum <05.03.2004> fehlt.", Zelle(Liste::Tageswerte, 20, "mg_Wst", 3)}},

        // Annual totals
        {"annual total",
         kKopf,
         Brunnen(R"(<jahreswerte><mw mg_Entn="-1"/></jahreswerte>)"),
         {"Der Messwert <-1> für die Messgöße <Entnahme (m³)> ist ungültig." + kBereichEntn,
          Stationsort(2, Feld::Jahresentnahme)}},
        {"maximum of a discharge",
         kKopf,
         R"(<messstelle ID="8" kennzahl="4120793400001"><max_tageswerte>)"
         R"(<mw mg_Abl="viel" t="1" m="2"/></max_tageswerte></messstelle>)",
         {"Der Messwert <viel> für die Messgöße <Ableitung (m³)> ist ungültig." + kBereichEntn,
          Stationsort(8, Feld::MaxTagesentnahme)}},
        {"maximum without day",
         kKopf,
         Brunnen(R"(<max_tageswerte><mw mg_Entn="12"/></max_tageswerte>)"),
         {"Das Datum <> des Messwertes ist ungültig.", Stationsort(2, Feld::MaxTag)}},
        {"day of maximum with a sign",
         kKopf,
         Brunnen(R"(<max_tageswerte><mw mg_Entn="12" t="+7" m="3"/></max_tageswerte>)"),
         {"Das Datum <+7.3> des Messwertes ist ungültig.", Stationsort(2, Feld::MaxTag)}},
        {"day of maximum without value",
         kKopf,
         Brunnen(R"(<max_tageswerte><mw mg_Entn=" " t="30" m="2"/></max_tageswerte>)"),
         {"Das Datum <30.2> des Messwertes ist ungültig.", Stationsort(2, Feld::MaxTag)}},
    };
    // The cases share data_, so the order counts: load the report, build a checker on it, run it,
    // read its findings. A new checker for each case carries no findings over from the one before.
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Load(fall.kopf, fall.stationen);
        // Takes 2010 as today instead of reading the clock; the case with 2011 as next year
        // depends on it.
        auto pruefung = Checker();
        EXPECT_FALSE(pruefung.Pruefe());
        // Comparing whole lists also proves that there is only one finding. On a mismatch the
        // fixture's PrintTo writes out the members of the place.
        EXPECT_EQ(pruefung.Befunde(), std::vector<Befund>{fall.befund});
    }
}

// Year 2010 equals the fixture's today and passes where 2011 fails; a reading on the survey day,
// 15.02., passes where 14.02. fails. A monthly value is dated at the end of its month, so February
// passes against that survey and January does not. Station codes are duplicates only when written
// alike: 4130/5326/00001 beside 4130532600001 is accepted.
TEST_F(CheckTest, BoundaryCasesPass) {
    // Days and months may have leading zeros and blanks around them, though a sign, a point or an
    // exponent is refused above. A month row without any entry passes, whereas one with a height
    // but no reading does not. Kind 1131 has no annual total, so the x there is passed over.
    const struct {
        const char* name;
        std::string kopf;
        std::string stationen;
    } faelle[] = {
        {"version with trailing blank", KopfMit("schnittstellenversion", "1.0 "), Brunnen()},
        {"current year", KopfMit("beobachtungsjahr", "2010"), Brunnen()},
        {"same code written two ways", kKopf,
         R"(<messstelle ID="5" kennzahl="4130/5326/00001"/><messstelle ID="6" kennzahl="4130532600001"/>)"
         R"(<messstelle ID="7" kennzahl="4130993000001"/>)"},
        {"survey on the last day of the year", kKopf,
         ZweiterMesspunkt(R"(art="0k012" art_text="Pegel" hoehe="90" gem_am="31.12.2004")")},
        {"February counts as its 31st", kKopf, Brunnen(Monat(R"(m="2" mg_WiR="5" mph="100")"))},
        {"empty month", kKopf, Brunnen(Monat(R"(m="4")"))},
        {"day of the survey", kKopf,
         Brunnen(Tage(R"(<mw ID="20" t="15" m="2" mg_WiR="5" mph="100.0"/>)"))},
        {"maximum with its day", kKopf,
         Brunnen(R"(<max_tageswerte><mw mg_Entn="12" t="29" m="2"/></max_tageswerte>)")},
        {"days and months with leading zeros and blanks", kKopf,
         Brunnen(Tage(R"(<mw ID="20" t="07" m="03" mg_Entn="1"/><mw ID="21" t=" 8 " m=" 3" )"
                      R"(mg_Entn="1"/>)") +
                 Monat(R"(m="04" mg_Entn="5")") +
                 R"(<max_tageswerte><mw mg_Entn="12" t=" 7" m="03"/></max_tageswerte>)")},
        {"level gauge without totals", kKopf,
         R"(<messstelle ID="2" kennzahl="1131793400001"><jahreswerte><mw mg_Entn="x"/>)"
         R"(</jahreswerte></messstelle>)"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Load(fall.kopf, fall.stationen);
        auto pruefung = Checker();
        EXPECT_TRUE(pruefung.Pruefe());
        // Checked apart from the result, because a report without a header gives an empty list and
        // still fails.
        EXPECT_TRUE(pruefung.Befunde().empty());
    }
}

// With the option set, the message names the field by its label, such as Jahresentnahme (m³/a),
// where the table test expects the quantity, Entnahme (m³), for the same value -1.
TEST_F(CheckTest, AnnualFindingsNameTheFieldLabelForTheEditor) {
    // Both values are below range while the day 1.1. is valid, so each field gives one finding and
    // the date none.
    Load(kKopf, Brunnen(R"(<jahreswerte><mw mg_Entn="-1"/></jahreswerte>)"
                        R"(<max_tageswerte><mw mg_Entn="-2" t="1" m="1"/></max_tageswerte>)"));
    // Built by hand because Checker() passes only the mode and the year. Collecting is needed too:
    // otherwise the walk would end at the annual total and not reach the maximum.
    C_Pruefung pruefung(data_, *reference_,
                        {.modus = Pruefmodus::AlleBefundeSammeln,
                         .aktuellesJahr = kHeute,
                         .beschriftungDerJahresfelder = true});
    EXPECT_FALSE(pruefung.Pruefe());
    // ASSERT, because the next lines index the list and must not run on a shorter one.
    ASSERT_EQ(pruefung.Befunde().size(), 2u);
    EXPECT_NE(pruefung.Befunde()[0].text.find("<Jahresentnahme (m³/a)>"), std::string::npos);
    EXPECT_NE(pruefung.Befunde()[1].text.find("<Max. Tagesentnahme (m³/d)>"), std::string::npos);
}

} // namespace
} // namespace tavir
