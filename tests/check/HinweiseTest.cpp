/*
 * Searches a year of one well for values that look wrong, changing one respect of the year per
 * case, and compares the hints with those expected. Jahr holds the values as text, Mit() applies a
 * case's change, and Text() writes the station that Load() wraps into a report. The default days,
 * months and totals agree with one another, so a changed value stands out alone. Two more tests
 * cover the untouched document and the skipped stations.
 */
#include "CheckFixture.h"

#include "check/Hinweise.h"

#include <map>
#include <string>
#include <vector>

namespace tavir {
namespace {

// The daily withdrawal of March in the clean year: between 100 and 112, the largest (112) first
// on the 11th.
int Maerz(int tag) {
    // Day 11 gives 77 % 13 = 12, so 112, and day 24 gives it again. From one day to the next the
    // value moves by +7 or -6, so the meter does not seem to stand still.
    return 100 + (tag * 7) % 13;
}

// Comes to 3283: 31 times 100 plus remainders of 183. The default monthly and annual figures are
// derived from it.
int SummeMaerz() {
    int summe = 0;
    for (int tag = 1; tag <= 31; ++tag) {
        summe += Maerz(tag);
    }
    return summe;
}

// A year of the well of Brunnen() that looks right; each case changes one thing in it.
struct Jahr {
    // January and February make 5900 together and have no daily values, so only March can be
    // compared with its days.
    std::map<int, std::string> monat{{1, "3000"}, {2, "2900"}, {3, std::to_string(SummeMaerz())}};
    // Further attributes of the row of March, which carries the measuring point.
    std::string maerzZeile = R"(mph="100" mg_WiR="10,6" mg_Wabg="14,4" mg_WabgQF="12")";
    std::map<int, std::string> tagImMaerz; // daily values that differ from Maerz()
    std::string april;                     // daily values of April, one a day from the 1st
    // The sum of the default months, 5900 + 3283 = 9183. It does not follow later changes of
    // monat, so cases that change a month clear or reset it; empty leaves the annual container
    // out.
    std::string jahreswert = std::to_string(5900 + SummeMaerz());
    // Equals Maerz(11). A case that raises a day above it has to raise this as well.
    std::string maximum = "112";

    // Month m gets row ID 9 + m, day t of March 100 + t and day t of April 200 + t; Monatszelle()
    // and the IDs passed to Tageszelle() rely on these numbers.
    std::string Text() const {
        std::string monate = "<monatswerte>";
        for (const auto& [m, wert] : monat) {
            monate += R"(<mw ID=")" + std::to_string(9 + m) + R"(" m=")" + std::to_string(m) +
                      R"(" mg_Entn=")" + wert + R"(" )" + (m == 3 ? maerzZeile : "") + "/>";
        }
        monate += "</monatswerte>";
        std::string tage = "<tageswerte>";
        for (int tag = 1; tag <= 31; ++tag) {
            const auto anders = tagImMaerz.find(tag);
            tage += R"(<mw ID=")" + std::to_string(100 + tag) + R"(" m="3" t=")" +
                    std::to_string(tag) + R"(" mg_Entn=")" +
                    (anders == tagImMaerz.end() ? std::to_string(Maerz(tag)) : anders->second) +
                    R"("/>)";
        }
        int tag = 0;
        for (std::size_t start = 0; start < april.size();) {
            // After the last blank find() gives npos, which min() cuts to the length of the text;
            // start then lies beyond the end and the loop stops. "50 50" is cut at 0 to 2 and 3 to
            // 5.
            const std::size_t ende = std::min(april.find(' ', start), april.size());
            ++tag;
            tage += R"(<mw ID=")" + std::to_string(200 + tag) + R"(" m="4" t=")" +
                    std::to_string(tag) + R"(" mg_Entn=")" + april.substr(start, ende - start) +
                    R"("/>)";
            start = ende + 1;
        }
        tage += "</tageswerte>";
        std::string jahr;
        if (!jahreswert.empty()) {
            jahr = R"(<jahreswerte><mw mg_Entn=")" + jahreswert + R"("/></jahreswerte>)";
        }
        // The day stays 11.3. even where a case moves the largest value: the one with 300 on
        // 21.03. expects no hint about the day.
        jahr +=
            R"(<max_tageswerte><mw mg_Entn=")" + maximum + R"(" t="11" m="3"/></max_tageswerte>)";
        return Brunnen(monate + tage + jahr);
    }
};

std::string Wiederholt(const std::string& wert, int tage) {
    std::string text;
    for (int tag = 0; tag < tage; ++tag) {
        text += (tag == 0 ? "" : " ") + wert;
    }
    return text;
}

Fundort Monatszelle(int monat, const char* attribut) {
    return {
        .liste = Liste::Monatswerte, .messstelleId = 2, .zeileId = 9 + monat, .attribut = attribut};
}

// The ID is passed in full because the two months count from different bases: 120 is 20 March, 201
// is 1 April.
Fundort Tageszelle(int id, int monat, const char* attribut) {
    return {.liste = Liste::Tageswerte,
            .messstelleId = 2,
            .zeileId = id,
            .attribut = attribut,
            .monat = monat};
}

Fundort Jahresfeld(Feld feld) {
    return {.feld = feld, .liste = Liste::Messstellen, .messstelleId = 2, .attribut = "kennzahl"};
}

// A hint is known by its place and a part of its text.
struct Erwartet {
    Fundort ort;
    std::string teil;
};

struct Fall {
    const char* name;
    Jahr jahr;
    std::vector<Erwartet> hinweise;
};

// A plain function pointer accepts only lambdas without captures, so a change can use its Jahr and
// the functions above but no local variable of the test.
Jahr Mit(void (*aendern)(Jahr&)) {
    Jahr jahr;
    aendern(jahr);
    return jahr;
}

TEST_F(CheckTest, EachHintShowsWhereAValueLooksWrong) {
    // Limits are tested from both sides. Fourteen equal days give a hint, 13 do not, nor do 30
    // days at 0. An annual total of 9366 is about 2 % above 9183 and is hinted at; 9233, about 0.5
    // % above, is not. Levels count downwards from the measuring point, so -0,5 at height 100
    // means 100,50. April days without a monthly value may be in the annual total or not: the 14
    // days at 50 leave it at 9183 without a second hint.
    const std::vector<Fall> faelle = {
        {"clean year", Jahr{}, {}},
        {"meter standing still for 14 days",
         Mit([](Jahr& j) { j.april = Wiederholt("50", 14); }),
         {{Tageszelle(201, 4, "mg_Entn"),
           "<50> der Messgröße <Entnahme (m³)> bleibt vom 01.04.2004 bis "
           "zum 14.04.2004 unverändert (14 Tage)"}}},
        {"13 days are no standing still", Mit([](Jahr& j) { j.april = Wiederholt("50", 13); }), {}},
        {"a well out of service stands at 0",
         Mit([](Jahr& j) { j.april = Wiederholt("0", 30); }),
         {}},
        {"a day far off its month",
         Mit([](Jahr& j) { j.tagImMaerz[20] = "1"; }),
         {{Tageszelle(120, 3, "mg_Entn"),
           "<1> der Messgröße <Entnahme (m³)> vom 20.03.2004 weicht stark"}}},
        {"a nearly flat month with a day a little off",
         Mit([](Jahr& j) {
             for (int tag = 1; tag <= 31; ++tag) {
                 j.tagImMaerz[tag] = tag % 3 == 0 ? "10,2" : tag % 3 == 1 ? "10,4" : "10,3";
             }
             // Replaces 10,3 and lies outside the 10,2 to 10,4 of the other days, but only by
             // about 5 %, which must not count as far off.
             j.tagImMaerz[20] = "10,9";
         }),
         {}},
        {"a nearly flat month: only the day far off counts",
         Mit([](Jahr& j) {
             for (int tag = 1; tag <= 31; ++tag) {
                 j.tagImMaerz[tag] = tag % 2 == 0 ? "100" : "101";
             }
             // Replaces 100 and must pass, although the month hardly varies; the 300 of the next
             // day must not.
             j.tagImMaerz[20] = "112";
             j.tagImMaerz[21] = "300";
             // Otherwise the maximum of 112 would fall below the 300 and add a second hint.
             j.maximum = "300";
         }),
         {{Tageszelle(121, 3, "mg_Entn"),
           "<300> der Messgröße <Entnahme (m³)> vom 21.03.2004 weicht stark"}}},
        {"a monthly value a thousand times its days",
         Mit([](Jahr& j) {
             j.monat[3] = std::to_string(SummeMaerz()) + "000";
             // The 3283000 of March would upset the annual total too, and this case is about the
             // days alone.
             j.jahreswert.clear();
         }),
         {{Monatszelle(3, "mg_Entn"),
           "für März ist etwa das Tausendfache der Summe der Tageswerte"}}},
        {"a monthly value a thousandth of its days, typed with a thousands point",
         Mit([](Jahr& j) {
             // 3283 typed with a thousands point and read as a decimal is about 3,3. The cell gets
             // two hints, first against the other months, then against its days.
             j.monat[3] = "3,3";
             j.jahreswert.clear();
         }),
         {{Monatszelle(3, "mg_Entn"),
           "<3,3> der Messgröße <Entnahme (m³)> ist sehr klein gegenüber"},
          {Monatszelle(3, "mg_Entn"),
           "für März ist etwa ein Tausendstel der Summe der Tageswerte"}}},
        {"a thousands point among monthly values",
         Mit([](Jahr& j) {
             j.monat[2] = "2,9";
             j.jahreswert.clear();
         }),
         {{Monatszelle(2, "mg_Entn"), "<2,9> der Messgröße <Entnahme (m³)> ist sehr klein"}}},
        {"annual total 2 % off the months",
         Mit([](Jahr& j) { j.jahreswert = std::to_string((5900 + SummeMaerz()) * 102 / 100); }),
         {{Jahresfeld(Feld::Jahresentnahme), "für Jahresentnahme (m³/a) weicht um mehr als 1 "
                                             "Prozent von der Summe der Monatswerte"}}},
        {"annual total within 1 % of the months",
         Mit([](Jahr& j) { j.jahreswert = std::to_string(5900 + SummeMaerz() + 50); }),
         {}},
        {"annual total made up from days of months without a monthly value",
         Mit([](Jahr& j) {
             // Two runs of ten days, both short of 14, sum to 810; a single run of 20 equal days
             // would bring the standing-still hint.
             j.april = Wiederholt("40", 10) + " " + Wiederholt("41", 10);
             j.jahreswert = std::to_string(5900 + SummeMaerz() + 810);
         }),
         {}},
        {"daily values only, annual total 2 % off their sum",
         Mit([](Jahr& j) {
             // This removes the level readings as well, since they sit in the row of March.
             j.monat.clear();
             j.jahreswert = std::to_string(SummeMaerz() * 102 / 100);
         }),
         {{Jahresfeld(Feld::Jahresentnahme),
           "weicht um mehr als 1 Prozent von der Summe der Tageswerte (" +
               std::to_string(SummeMaerz()) + ",00)"}}},
        {"daily values only, annual total their sum",
         Mit([](Jahr& j) {
             j.monat.clear();
             j.jahreswert = std::to_string(SummeMaerz());
         }),
         {}},
        {"maximum daily value below the largest day",
         Mit([](Jahr& j) { j.maximum = "111"; }),
         {{Jahresfeld(Feld::MaxTagesentnahme),
           "<111> für Max. Tagesentnahme (m³/d) ist kleiner als der größte Tageswert <112> vom "
           "11.03.2004"}}},
        {"rest level deeper than the lowered level",
         Mit([](Jahr& j) { j.maerzZeile = R"(mph="100" mg_WiR="15" mg_Wabg="14,4")"; }),
         {{Monatszelle(3, "mg_WiR"), "Der Wasserstand in Ruhe <15> liegt tiefer als der abgesenkte "
                                     "Wasserstand <14,4>"}}},
        {"a level above its measuring point",
         Mit([](Jahr& j) { j.maerzZeile = R"(mph="100" mg_WiR="-0,5" mg_Wabg="14,4")"; }),
         {{Monatszelle(3, "mg_WiR"),
           "<-0,5> der Messgröße <Wasserstand in Ruhe (m u. MP)> liegt über "
           "dem Messpunkt: 100,50 NN+m bei einer Messpunkthöhe von 100 NN+m"}}},
        {"a level above a measuring point whose height is missing",
         Mit([](Jahr& j) { j.maerzZeile = R"(mg_Wabg="-2")"; }),
         {{Monatszelle(3, "mg_Wabg"),
           "<-2> der Messgröße <Wasserstand abgesenkt (m u. MP)> ist negativ"}}},
        {"a quantity of another kind of station",
         Mit([](Jahr& j) { j.maerzZeile += R"( mg_QS="5")"; }),
         {{Monatszelle(3, "m"), "<5> der Messgröße <Schüttung (l/s)> gehört nicht zu Messstellen "
                                "der Objektart 4110"}}},
        {"text that is no number is left to the check",
         Mit([](Jahr& j) {
             j.tagImMaerz[5] = "abc";
             j.monat[1] = "k.A.";
             j.jahreswert.clear();
             j.maerzZeile = R"(mph="hoch" mg_WiR="x")";
         }),
         {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Load(kKopf, fall.jahr.Text());
        const std::vector<Befund> hinweise = Hinweise(data_, *reference_);
        // Ends the test when the counts differ, because the loop below indexes both lists; the
        // message shows the first hint found.
        ASSERT_EQ(hinweise.size(), fall.hinweise.size())
            << (hinweise.empty() ? "" : hinweise[0].text);
        for (std::size_t i = 0; i < hinweise.size(); ++i) {
            EXPECT_EQ(hinweise[i].ort, fall.hinweise[i].ort) << hinweise[i].text;
            EXPECT_NE(hinweise[i].text.find(fall.hinweise[i].teil), std::string::npos)
                << hinweise[i].text;
        }
    }
}

// The hints only read: the check's findings and the stored texts stay as they were.
TEST_F(CheckTest, HintsLeaveTheDocumentAsItWas) {
    Jahr jahr;
    jahr.monat[3] = "3,3";
    // The check would store this as 104,12, so hints that rewrote numbers in the same way would
    // show in the bytes.
    jahr.tagImMaerz[4] = "104,123";
    Load(kKopf, jahr.Text());
    const std::string vorher = XmlFileBytes(data_);
    // Proves that the search had something to report here; a search that did nothing would leave
    // the bytes equal too.
    EXPECT_FALSE(Hinweise(data_, *reference_).empty());
    EXPECT_EQ(XmlFileBytes(data_), vorher);
}

// Stations outside the header, or of no valid object kind, are the check's business.
TEST_F(CheckTest, HintsPassOverStationsThatAreNotExported) {
    Jahr jahr;
    // Below the 112 of 11 March, so a station of a valid kind would get a hint.
    jahr.maximum = "1";
    std::string ohneArt = jahr.Text();
    ohneArt.replace(ohneArt.find("4110793400001"), 13, "0000793400001");
    Load(kKopf, ohneArt);
    EXPECT_TRUE(Hinweise(data_, *reference_).empty());
}

} // namespace
} // namespace tavir
