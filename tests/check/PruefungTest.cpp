/*
 * Runs the checker over whole reports and looks at what the table tests leave out: the numbers it
 * writes back into the document, how far the walk goes, and the check before an export. The
 * default mode ends at the first finding, the collecting mode goes on, and several tests compare
 * the complete list to fix its order. Pruefe() changes the loaded document, so the tests read
 * attributes from data_ after it has run.
 */
#include "CheckFixture.h"

#include "document/XmlNodes.h"

#include <regex>
#include <string>
#include <vector>

namespace tavir {
namespace {

// Reads the first node that matches, so a path to one of several rows needs a position or an ID.
std::string Attr(XmlDocument& data, const char* xpath, const char* attr) {
    return GetAttrText(SelectSingleNode(data.node(), xpath), attr);
}

// The point becomes a comma and decimals beyond two are rounded: 123.456 is stored as 123,46 and
// 99.999 as 100,00. Shorter numbers are not padded, so 0.1 becomes 0,1 and 7 stays 7.
TEST_F(CheckTest, ValidNumbersAreStoredInTheirNumberForm) {
    // The monthly row refers to its point by the height 98.5 and must find it although the point's
    // own height is stored as 98,5.
    Load(kKopf,
         R"(<messstelle ID="2" kennzahl="4110793400001"><messpunkte>)"
         R"(<mp ID="3" art="0k001" hoehe="98.5" gem_am="1.1.2004"/></messpunkte>)"
         R"(<monatswerte><mw ID="10" m="3" mg_Entn="123.456" mph="98.5" mg_WiR="12,5 "/>)"
         R"(<mw ID="11" m="4" mg_Entn="12,346" mg_Wabg="7"/></monatswerte>)"
         R"(<tageswerte><mw ID="20" t="1" m="5" mg_WabgQF="0.1"/></tageswerte>)"
         R"(<jahreswerte><mw mg_Entn="1234.567"/></jahreswerte>)"
         R"(<max_tageswerte><mw mg_Entn="99.999" t="1" m="5"/></max_tageswerte></messstelle>)");
    auto pruefung = Checker();
    // The message is built only on failure, so front() is not called on the empty list of a
    // passing check.
    ASSERT_TRUE(pruefung.Pruefe()) << pruefung.Befunde().front().text;

    const struct {
        const char* xpath;
        const char* attr;
        const char* stored;
    } erwartet[] = {
        {"//mp", "hoehe", "98,5"},
        {"//monatswerte/mw[1]", "mg_Entn", "123,46"},
        {"//monatswerte/mw[1]", "mg_WiR", "12,5"},
        // The row's measuring-point height is a reference, never rewritten.
        {"//monatswerte/mw[1]", "mph", "98.5"},
        {"//monatswerte/mw[2]", "mg_Entn", "12,35"},
        {"//monatswerte/mw[2]", "mg_Wabg", "7"},
        {"//tageswerte/mw", "mg_WabgQF", "0,1"},
        {"//jahreswerte/mw", "mg_Entn", "1234,57"},
        {"//max_tageswerte/mw", "mg_Entn", "100,00"},
        {"//max_tageswerte/mw", "t", "1"},
    };
    for (const auto& e : erwartet) {
        SCOPED_TRACE(std::string(e.xpath) + "/@" + e.attr);
        EXPECT_EQ(Attr(data_, e.xpath, e.attr), e.stored);
    }
}

TEST_F(CheckTest, InvalidValuesStayAsTyped) {
    // The point in 12.5 would turn into a comma if the text were rewritten before it was known to
    // be no number.
    Load(kKopf, Brunnen(R"(<monatswerte><mw ID="10" m="3" mg_Entn="12.5 m3"/></monatswerte>)"));
    auto pruefung = Checker();
    EXPECT_FALSE(pruefung.Pruefe());
    EXPECT_EQ(Attr(data_, "//monatswerte/mw", "mg_Entn"), "12.5 m3");
}

// Client and operator are absent altogether rather than empty, which gives the same findings.
// objektart is absent too and gives none.
constexpr const char* kKopfMitFehlern =
    R"(schnittstellenversion="1.0" beobachtungsjahr="2004" anlass="1m101" empfaenger="E")"
    R"( objektname="A")";

// A report with faults in the header, in a measuring point, in a monthly value, in a second
// station and a third that repeats the first one's code; valid values show how far the walk went.
constexpr const char* kVielerleiFehler =
    R"(<messstelle ID="2" kennzahl="4110793400001"><messpunkte>)"
    R"(<mp ID="3" art="" hoehe="100" gem_am="1.1.2005"/></messpunkte>)"
    R"(<monatswerte><mw ID="10" m="3" mg_Entn="x" mph="100" mg_WiR="1.5"/></monatswerte>)"
    R"(</messstelle><messstelle ID="5" kennzahl="4130"><monatswerte>)"
    R"(<mw ID="12" m="1" mg_Entn="2.5"/></monatswerte></messstelle>)"
    R"(<messstelle ID="6" kennzahl="4110793400001"/>)";

TEST_F(CheckTest, TheEditorStopsAtTheFirstFinding) {
    Load(kKopfMitFehlern, kVielerleiFehler);
    auto pruefung = Checker();
    EXPECT_FALSE(pruefung.Pruefe());
    // Collecting finds eight faults in the same report, so a size of 1 shows that the walk ended
    // early.
    ASSERT_EQ(pruefung.Befunde().size(), 1u);
    EXPECT_EQ(pruefung.Befunde()[0].ort.feld, Feld::Auftraggeber);
    // The stations were not walked, so nothing was rewritten.
    EXPECT_EQ(Attr(data_, "//mw[@ID=12]", "mg_Entn"), "2.5");
}

// The expected order shows how the walk runs: header fields first, then station by station. Within
// a station the repeated code comes first, then the points, then the monthly rows with the value
// before the height. The repeated code is reported at station 2, the first that has it, and
// station 6 adds nothing.
TEST_F(CheckTest, TheBatchCheckCollectsEveryFindingInWalkOrder) {
    Load(kKopfMitFehlern, kVielerleiFehler);
    auto pruefung = Checker(Pruefmodus::AlleBefundeSammeln);
    EXPECT_FALSE(pruefung.Pruefe());

    std::vector<std::string> texte;
    for (const auto& befund : pruefung.Befunde()) {
        // Drops the lines after the first, such as the range; without a line break find() gives
        // npos and substr() keeps the whole text.
        texte.push_back(befund.text.substr(0, befund.text.find('\n')));
    }
    // One finding per field and cell, and the walk goes on to the next station.
    const std::vector<std::string> erwartet = {
        "Feld <Auftraggeber> muss angegeben werden.",
        "Feld <Unternehmen> der Anlage muss angegeben werden.",
        "Die Messstelle darf nicht mehrfach definiert werden.",
        "Die Art des Messpunktes muss angegeben werden.",
        "Der Tag der Einmessung darf nicht nach dem Beobachtungsjahr liegen.",
        "Der Messwert <x> für die Messgöße <Entnahme (m³)> ist ungültig.",
        "Das Datum <März 2004> des Messwertes liegt vor dem Tag der Einmessung <01.01.2005> für "
        "den Messpunkt <100>.",
        "Die Kennzahl der Messstelle <4130> ist ungültig.",
    };
    EXPECT_EQ(texte, erwartet);
    // Everything valid was normalised, also behind findings.
    EXPECT_EQ(Attr(data_, "//mw[@ID=10]", "mg_WiR"), "1,5");
    // Station 5 has an invalid code, and its values are put into number form all the same.
    EXPECT_EQ(Attr(data_, "//mw[@ID=12]", "mg_Entn"), "2,5");
}

// Points 3 and 4 have the same height as numbers and the later one counts, so March 2004 is held
// against 01.06.2004; the survey of 2000 would give no finding. Station 5 has no points and must
// not inherit the height 100 from station 2.
TEST_F(CheckTest, SurveyTableHoldsTheLaterPointOfEqualHeightAndOneStationOnly) {
    Load(kKopf,
         R"(<messstelle ID="2" kennzahl="1131793400001"><messpunkte>)"
         R"(<mp ID="3" art="0k001" hoehe="100" gem_am="1.1.2000"/>)"
         R"(<mp ID="4" art="0k002" hoehe="100,00" gem_am="1.6.2004"/></messpunkte>)"
         R"(<monatswerte><mw ID="10" m="3" mph="100.0" mg_Wst="2"/></monatswerte></messstelle>)"
         R"(<messstelle ID="5" kennzahl="1131793400002">)"
         R"(<monatswerte><mw ID="11" m="7" mph="100" mg_Wst="2"/></monatswerte></messstelle>)");
    auto pruefung = Checker(Pruefmodus::AlleBefundeSammeln);
    EXPECT_FALSE(pruefung.Pruefe());
    // The message quotes the height as typed in the row, 100.0, not as the point has it.
    const std::vector<Befund> erwartet = {
        {"Das Datum <März 2004> des Messwertes liegt vor dem Tag der Einmessung <01.06.2004> für "
         "den Messpunkt <100.0>.",
         {.liste = Liste::Monatswerte, .messstelleId = 2, .zeileId = 10, .attribut = "mph"}},
        {"Der Messpunkt <100> ist ungültig.",
         {.liste = Liste::Monatswerte, .messstelleId = 5, .zeileId = 11, .attribut = "mph"}},
    };
    EXPECT_EQ(pruefung.Befunde(), erwartet);
}

// A survey date is reported at every point but the last that has it, however it is written; a
// shared station code once, at the first station that has it.
TEST_F(CheckTest, RepeatedSurveyDatesAndStationCodesAreReportedWhereTheyRepeat) {
    // Points 3, 5 and 6 share one date in three spellings, and point 4 stands between them with
    // another. 3 and 5 are reported; 6 is the last and is not.
    const std::string punkte = R"(<mp ID="3" art="0k001" hoehe="100" gem_am="15.2.2004"/>)"
                               R"(<mp ID="4" art="0k001" hoehe="101" gem_am="1.1.2004"/>)"
                               R"(<mp ID="5" art="0k001" hoehe="102" gem_am="15.02.2004"/>)"
                               R"(<mp ID="6" art="0k001" hoehe="103" gem_am="15.02.2004 "/>)";
    Load(kKopf, R"(<messstelle ID="2" kennzahl="4110793400001"><messpunkte>)" + punkte +
                    R"(</messpunkte></messstelle>)"
                    R"(<messstelle ID="7" kennzahl="4110793400001"/>)"
                    R"(<messstelle ID="8" kennzahl="4110793400001"/>)");
    auto pruefung = Checker(Pruefmodus::AlleBefundeSammeln);
    EXPECT_FALSE(pruefung.Pruefe());
    const auto zelle = [](int zeile) {
        return Fundort{
            .liste = Liste::Messpunkte, .messstelleId = 2, .zeileId = zeile, .attribut = "gem_am"};
    };
    const std::string zweimal = "Der Tag der Einmessung darf nicht mehrfach definiert werden.";
    // Three stations share the code, yet there is one finding for it, ahead of those for the
    // station's points.
    const std::vector<Befund> erwartet = {
        {"Die Messstelle darf nicht mehrfach definiert werden.",
         {.liste = Liste::Messstellen, .messstelleId = 2, .attribut = "kennzahl"}},
        {zweimal, zelle(3)},
        {zweimal, zelle(5)},
    };
    EXPECT_EQ(pruefung.Befunde(), erwartet);
}

// Only the stations of the (first) header are exported; one anywhere else is a finding at its
// row, which names where it stands, and what it holds is not looked at.
TEST_F(CheckTest, StationsOutsideTheHeaderAreFindingsThatNameTheirPlace) {
    // Station 2 is valid and gives no finding of its own; the placeholder takes a station nested
    // inside it.
    const std::string gut =
        R"(<messstelle ID="2" kennzahl="4110793400001"><monatswerte><mw m="1" mg_Entn="5"/>)"
        R"(</monatswerte>%s</messstelle>)";
    // The abc would be a finding if the row were checked, so its absence from the expected list
    // shows that these values are passed over.
    const std::string falsch = R"(<messstelle ID="%d" kennzahl="4110793400009"><monatswerte>)"
                               R"(<mw m="1" mg_Entn="abc"/></monatswerte></messstelle>)";
    const auto station = [&](int id) {
        return std::regex_replace(falsch, std::regex("%d"), std::to_string(id));
    };
    // Three wrong places in document order: beside the header, inside a station and in a second
    // header. Load() writes exactly one header, so the text is put together here.
    const std::string text = "<quantitative_messdaten>" + station(7) + "<kopf " + kKopf + ">" +
                             std::regex_replace(gut, std::regex("%s"), station(8)) +
                             "</kopf><kopf>" + station(9) + "</kopf></quantitative_messdaten>";
    std::string message;
    ASSERT_TRUE(LoadXmlResource(data_, text, 1, message)) << message;
    auto pruefung = Checker(Pruefmodus::AlleBefundeSammeln);
    EXPECT_FALSE(pruefung.Pruefe());
    // A step of the path has a number only where siblings share its name: kopf[1] and kopf[2], but
    // plain messstelle.
    const auto befund = [](int id, const char* stelle) {
        return Befund{"Die Messstelle <4110793400009> steht nicht im Kopf des Jahresberichts, "
                      "sondern an der Stelle <" +
                          std::string(stelle) + ">; sie würde nicht exportiert.",
                      {.liste = Liste::Messstellen, .messstelleId = id, .attribut = "kennzahl"}};
    };
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(
        pruefung.Befunde(),
        (std::vector<Befund>{befund(7, "/quantitative_messdaten/messstelle"),
                             befund(8, "/quantitative_messdaten/kopf[1]/messstelle/messstelle"),
                             befund(9, "/quantitative_messdaten/kopf[2]/messstelle")}));
}

// False without findings is an outcome of its own, so a caller must not take an empty list for a
// pass. The year can be asked before the run and is 0 here.
TEST_F(CheckTest, WithoutHeaderTheCheckFailsSilently) {
    std::string message;
    ASSERT_TRUE(LoadXmlResource(data_, "<quantitative_messdaten/>", 1, message));
    auto pruefung = Checker();
    EXPECT_EQ(pruefung.Beobachtungsjahr(), 0);
    EXPECT_FALSE(pruefung.Pruefe());
    EXPECT_TRUE(pruefung.Befunde().empty());
}

// PruefeExport() works without a Pruefe() before it and gives one of three answers: export, ask
// first, or nothing to export. A full code is listed with slashes, 4110793400001 as
// 4110/7934/00001, while the invalid 4130x appears as typed.
TEST_F(CheckTest, ExportListsStationsWithoutValues) {
    // January has only a height, which is no value; the 5 of February makes the station count.
    const std::string mitMonat =
        R"(<messstelle kennzahl="4110793400001" name="Brunnen 1"><monatswerte>)"
        R"(<mw m="1" mph="100"/><mw m="2" mg_Entn="5"/></monatswerte></messstelle>)";
    // Heights alone, at the point and in the row, leave this station without values.
    const std::string nurPunkte =
        R"(<messstelle kennzahl="1131/7934/00002" name="Pegel"><messpunkte><mp hoehe="1"/>)"
        R"(</messpunkte><monatswerte><mw m="1" mph="1"/></monatswerte></messstelle>)";
    // Has values only if daily values are exported, which the cases switch by mitTageswerten.
    const std::string nurTage =
        R"(<messstelle kennzahl="4130x" name="Quelle"><tageswerte><mw t="1" m="1" mg_Entn="3"/>)"
        R"(</tageswerte></messstelle>)";
    using E = ExportVorpruefung::Ergebnis;
    const struct {
        const char* name;
        std::string stationen;
        bool mitTageswerten;
        E ergebnis;
        std::string text;
        // Lists just the stations without values, one per line, also where the text names none of
        // them.
        std::string ohneMesswerte = "";
    } faelle[] = {
        {"all with values", mitMonat, false, E::Exportieren, ""},
        {"some without", mitMonat + nurPunkte + nurTage, false, E::Nachfragen,
         "Messstellen ohne Messwerte werden nicht exportiert.\n\nFolgende Messstellen haben "
         "Messwerte:\n\t4110/7934/00001    Brunnen 1\n\nFolgende Messstellen sind ohne "
         "Messwerte:\n\t1131/7934/00002    Pegel\n\t4130x    Quelle\n\nMöchten Sie die Daten "
         "exportieren.",
         "\t1131/7934/00002    Pegel\n\t4130x    Quelle\n"},
        {"daily values left out", nurTage, false, E::KeineMesswerte,
         "Für keine der Messstellen sind Messdaten erfasst. Ein Export von Daten ist daher nicht "
         "möglich.",
         "\t4130x    Quelle\n"},
        {"daily values exported", nurTage, true, E::Exportieren, ""},
        // The export writes only values whose attribute begins with "mg_".
        {"no quantity of the export",
         R"(<messstelle kennzahl="4130x" name="Quelle"><monatswerte>)"
         R"(<mw m="1" mgX="5"/></monatswerte></messstelle>)",
         true, E::KeineMesswerte,
         "Für keine der Messstellen sind Messdaten erfasst. Ein Export von Daten ist daher nicht "
         "möglich.",
         "\t4130x    Quelle\n"},
        // The editor stores a blank as the maximum of a day without value: that is no value.
        {"blank maximum",
         R"(<messstelle kennzahl="4130x" name="Quelle"><max_tageswerte>)"
         R"(<mw t="3" m="2" mg_Entn=" "/></max_tageswerte></messstelle>)",
         false, E::KeineMesswerte,
         "Für keine der Messstellen sind Messdaten erfasst. Ein Export von Daten ist daher nicht "
         "möglich.",
         "\t4130x    Quelle\n"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Load(kKopf, fall.stationen);
        const auto vorpruefung = Checker().PruefeExport(fall.mitTageswerten);
        EXPECT_EQ(vorpruefung.ergebnis, fall.ergebnis);
        EXPECT_EQ(vorpruefung.text, fall.text);
        EXPECT_EQ(vorpruefung.ohneMesswerte, fall.ohneMesswerte);
    }
}

} // namespace
} // namespace tavir
