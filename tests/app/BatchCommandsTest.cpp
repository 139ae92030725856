// The batch commands, run as a scheduled job would run them: the real program, no desktop,
// files in a folder of the test's own.

#include "BatchSteps.h"
#include "CoreApplication.h"
#include "ReportFixtures.h"
#include "app/Program.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tavir {
namespace {

// Days and months written with leading zeros and blanks, as the check accepts them: they come
// back from the interface file as the same dates.
constexpr const char* kBrunnen =
    R"(<messstelle kennzahl="4110793400001" name="Brunnen 1"><monatswerte>)"
    R"(<mw m="3" mg_Entn="1234.5"/><mw m="04" mg_Entn="7"/></monatswerte><tageswerte>)"
    R"(<mw m="3" t="2" mg_Entn="40"/><mw m=" 3" t="07 " mg_Entn="41"/></tageswerte>)"
    R"(<max_tageswerte><mw mg_Entn="41" t=" 7" m="03"/></max_tageswerte></messstelle>)";
// A station with a measuring point but no monthly, daily or annual values. It passes the check,
// yet gives an export nothing to write: beside kBrunnen it is left out with a notice, and alone in
// leer.quant it makes the export fail.
constexpr const char* kPegel =
    R"(<messstelle kennzahl="1131793400003" name="Pegel 3"><messpunkte>)"
    R"(<mp art="0k004" hoehe="210" gem_am="05.05.2000"/></messpunkte></messstelle>)";
// The same station number as kBrunnen, but its value for March is the text "abc", so the check has
// a finding below the header to report.
constexpr const char* kFalscherBrunnen =
    R"(<messstelle kennzahl="4110793400001" name="Brunnen 1"><monatswerte>)"
    R"(<mw m="3" mg_Entn="abc"/></monatswerte></messstelle>)";

// The steps build on each other and must keep their order: the export writes gut.wve, the
// conversion reads it and writes zurueck.quant, and the check after that reads zurueck.quant. The
// conversion of gut.quant and the export onto itself then show that a report is refused as an
// interface file and as its own target.
TEST(BatchCommandsTest, CheckExportAndConvertBack) {
    EnsureCoreApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Kept to the end of the test, where the source file is compared with these bytes.
    const QByteArray good =
        Report(R"(objektname="Anlage" betreiber="Werk")", (std::string(kBrunnen) + kPegel).c_str());
    // Each file leads to another outcome: gut.quant passes, with one station that has values and
    // one that has none; falsch.quant lacks the objektname and holds a bad number, which makes two
    // findings; leer.quant passes as a report but has no values to export.
    const std::pair<const char*, QByteArray> files[] = {
        {"gut.quant", good},
        {"falsch.quant", Report(R"(betreiber="Werk")", kFalscherBrunnen)},
        {"leer.quant", Report(R"(objektname="Anlage" betreiber="Werk")", kPegel)},
    };
    for (const auto& [name, bytes] : files) {
        ASSERT_TRUE(WriteFile(folder.filePath(Utf8(name)), bytes));
    }

    // The header is checked before the stations, so the missing name is where a check without
    // --alle stops. The text serves both as that whole result and as the start of the full list.
    const QString firstFinding =
        Utf8("falsch.quant: Kopf, Anlage, Feld Name: Feld <Name> der Anlage muss angegeben "
             "werden.\n");
    // The place is spelled out for the reader: kennzahl 4110793400001 appears as 4110/7934/00001
    // and m="3" as März.
    const QString findings =
        firstFinding +
        Utf8("falsch.quant: Messstelle 1 (4110/7934/00001), Monatswerte, März, Spalte Entnahme "
             "(m³): Der Messwert <abc> für die Messgöße <Entnahme (m³)> ist ungültig. Der Wert "
             "muss zwischen 0.00 und 999999999.99 liegen.\n");
    // The exit code tells the kinds of failure apart: 1 when the content of a file stands in the
    // way, 2 when the command itself cannot be accepted, as with a missing target or one that is
    // the source. Findings are the result of --pruefen and come as output; for --exportieren the
    // same text is the reason of a refusal and comes as an error. A refused export names its
    // target after a nullptr, a successful one in place of it.
    const Step steps[] = {
        {"check two files, each up to its first finding",
         Args({"--pruefen", "gut.quant", "falsch.quant"}), 1,
         Utf8("gut.quant: Die Plausibilitätsprüfung wurde erfolgreich durchgeführt.\n") +
             firstFinding,
         QString()},
        {"every finding", Args({"--pruefen", "--alle", "falsch.quant"}), 1, findings, QString()},
        {"export refused by findings", Args({"--exportieren", "falsch.quant", "--ziel", "f.wve"}),
         1, QString(),
         findings + Utf8("Die Datei \"falsch.quant\" wird nicht exportiert, weil die "
                         "Plausibilitätsprüfung Befunde ergeben hat.\n"),
         nullptr, "f.wve"},
        {"export without any values", Args({"--exportieren", "leer.quant", "--ziel", "l.wve"}), 1,
         QString(),
         Utf8("leer.quant: Für keine der Messstellen sind Messdaten erfasst. Ein Export von Daten "
              "ist daher nicht möglich.\n"),
         nullptr, "l.wve"},
        {"export leaves out a station",
         Args({"--exportieren", "gut.quant", "--ziel", "gut.wve", "--tageswerte"}), 0,
         Utf8("Die Schnittstellendatei \"gut.wve\" wurde geschrieben.\n"),
         Utf8("Messstellen ohne Messwerte werden nicht exportiert:\n"
              "\t1131/7934/00003    Pegel 3\n"),
         "gut.wve"},
        {"the interface file back", Args({"--nach-quant", "gut.wve", "--ziel", "zurueck.quant"}), 0,
         Utf8("Die Datei \"zurueck.quant\" wurde geschrieben.\n"), QString(), "zurueck.quant"},
        {"the converted report opens and passes", Args({"--pruefen", "zurueck.quant"}), 0,
         Utf8("zurueck.quant: Die Plausibilitätsprüfung wurde erfolgreich durchgeführt.\n"),
         QString()},
        {"a report is no interface file", Args({"--nach-quant", "gut.quant", "--ziel", "x.quant"}),
         1, QString(), Utf8("gut.quant: Das Dateiformat ist ungültig.\n"), nullptr, "x.quant"},
        {"the source is never the target",
         Args({"--exportieren", "gut.quant", "--ziel", "./gut.quant"}), 2, QString(),
         Utf8("Die Zieldatei \"./gut.quant\" ist die Ausgangsdatei; sie wird nicht "
              "überschrieben.\n")},
        {"an incomplete command", Args({"--exportieren", "gut.quant"}), 2, QString(),
         Utf8("Beim Befehl \"--exportieren\" fehlt die Zieldatei (--ziel ZIEL).\n\n") +
             Message(5004)},
    };
    RunSteps(steps, folder.path());

    // The export wrote the checked numbers; the source keeps what it had.
    QFile exported(folder.filePath(QStringLiteral("gut.wve")));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray interfaceFile = exported.readAll();
    // The report's decimal point becomes a comma: 1234.5 is written as 1234,5.
    EXPECT_TRUE(interfaceFile.contains(R"(w="1234,5")"));
    // A monthly value is dated to the first of its month, so m="04" gives 01.04.2004. For the day,
    // m=" 3" and t="07 " lose their blanks and are padded to two digits: 07.03.2004.
    for (const char* zp : {"01.04.2004", "07.03.2004"}) {
        EXPECT_TRUE(interfaceFile.contains(QByteArray(R"(zp=")") + zp + '"')) << zp;
    }
    QFile source(folder.filePath(QStringLiteral("gut.quant")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // Compared byte for byte, after the step that named ./gut.quant as target: neither that
    // attempt nor the tidied numbers and dates of the export may reach the source.
    EXPECT_EQ(source.readAll(), good);
}

// A second annual total, which the way back drops, in an interface file under a report's name:
// every command takes it by its content, and the check and the conversion name the value.
TEST(BatchCommandsTest, InterfaceFileIsTakenByItsContentAndWhatTheWayBackDropsIsNamed) {
    EnsureCoreApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Both values agree in time, period, kind, quantity and unit and differ only in w, 100 against
    // 200, which makes the second a duplicate. The text is plain ASCII, so its bytes fit the
    // declared encoding.
    ASSERT_TRUE(WriteFile(
        folder.filePath(QStringLiteral("kopie.quant")),
        R"(<?xml version="1.0" encoding="ISO-8859-1"?><kopf schnittstellenversion="1.0" )"
        R"(objektart="WVA" auftraggeber="B" anlass="1m101" empfaenger="W" objektname="Anlage" )"
        R"(betreiber="Werk" absender="Werk" beginn="1.1.2004" ende="31.12.2004">)"
        R"(<messstelle kennzahl="4110793400001" name="Brunnen 1">)"
        R"(<mw zp="01.01.2004" ze="J" wa="SUM" mg="Entn/Abl" e="m3" w="100"/>)"
        R"(<mw zp="01.01.2004" ze="J" wa="SUM" mg="Entn/Abl" e="m3" w="200"/>)"
        "</messstelle></kopf>\n"));
    const QString named =
        Utf8("kopie.quant: Messstelle 1 (4110/7934/00001): Der Messwert mit dem Code <Entn/Abl> "
             "vom 01.01.2004 steht für diese Messgröße und diesen Zeitpunkt schon einmal in der "
             "Datei; im Jahresbericht bleibt nur einer davon.\n");
    // The same sentence weighs differently by command: for the check it is a finding and gives
    // exit code 1, for the conversion a notice beside a file that is still written, with exit code
    // 0. The template is written without naming the duplicate.
    const Step steps[] = {
        {"the check names the value", Args({"--pruefen", "kopie.quant"}), 1, named, QString()},
        {"the conversion names it beside the result",
         Args({"--nach-quant", "kopie.quant", "--ziel", "zurueck.quant"}), 0,
         Utf8("Die Datei \"zurueck.quant\" wurde geschrieben.\n"), named, "zurueck.quant"},
        {"the template of the next year", Args({"--vorlage", "kopie.quant", "--ziel", "k.quantv"}),
         0, Utf8("Die Datei \"k.quantv\" wurde geschrieben.\n"), QString(), "k.quantv"},
    };
    RunSteps(steps, folder.path());
}

} // namespace
} // namespace tavir
