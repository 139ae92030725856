// --pruefen over files a user or another program may hand it: odd numbers, dates and codes,
// interface files, files that are no report at all. The real program, no desktop.

#include "ConsoleRun.h"
#include "CoreApplication.h"
#include "ReportFixtures.h"
#include "app/Program.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace tavir {
namespace {

constexpr const char* kAnlage = R"(objektname="Anlage" betreiber="Werk")";

// A well of object kind 4110 with the rows given.
QByteArray Brunnen(const char* kennzahl, const char* zeilen) {
    // Both arguments go into the XML unescaped, so they have to be well-formed already.
    // Apostrophes, as in the name or in 4110'7934'00001, are allowed because the attributes stand
    // in double quotes.
    return QByteArray(R"(<messstelle kennzahl=")") + kennzahl + R"(" name="Brunnen 'Alt'">)" +
           zeilen + "</messstelle>";
}

// Builds an interface file with one fixed station. Its number 4110793400001 comes back in the
// findings grouped as 4110/7934/00001. The header attributes are inserted as they are, so they
// have to be complete and separated by spaces.
QByteArray Schnittstelle(const char* kopf, const char* werte) {
    return QByteArray(R"(<?xml version="1.0" encoding="ISO-8859-1"?><kopf )") + kopf +
           R"(><messstelle kennzahl="4110793400001" name="Brunnen 1">)" + werte +
           "</messstelle></kopf>\n";
}

// Leaves out beginn on purpose: ohnebeginn.wve uses it as it stands and gets the finding about the
// missing Beobachtungsjahr, while other cases append beginn="1.1.2004". The space at the end keeps
// the appended attribute apart from the last one.
constexpr const char* kSchnittstellenKopf =
    R"(schnittstellenversion="1.0" objektart="WVA" auftraggeber="B" anlass="1m101" )"
    R"(empfaenger="W" objektname="Anlage" betreiber="Werk" absender="Werk" )";

// One input file and what --pruefen has to say about it. Exit code 0 means passed, 1 means
// findings, and 2 means that the file could not be taken as a report at all. The output is kept
// without the file name, which Named puts before each line.
struct Datei {
    const char* name;
    QByteArray bytes; // none: the file does not exist
    int exitCode;
    const char* output; // with --alle
    bool exact = true;  // else the output begins with it (the system's words may follow)
};

const QString kBrunnenOrt = Utf8("Messstelle 1 (4110/7934/00001)");

// An element with one attribute more than a file may carry.
QByteArray VieleAttribute() {
    QByteArray bytes = "<quantitative_messdaten";
    // The bound is inclusive, so a0 to a1000 make 1001 attributes, just one above the limit of
    // 1000. The numbering keeps the names distinct, as XML forbids the same attribute twice in an
    // element; a duplicate would make the file fail for another reason.
    for (int i = 0; i <= 1000; ++i) {
        bytes += " a" + QByteArray::number(i) + "=\"1\"";
    }
    return bytes + "/>";
}

// The table shared by the tests, built anew on each call. The passing gut.quant has to stay first,
// because the line break test takes front() for a file with a single line of output. The JSON test
// picks gut.quant, kennzahl.quant and leer.wve by name, so their outcomes matter there too.
std::vector<Datei> Dateien() {
    const char* passed = "Die Plausibilitätsprüfung wurde erfolgreich durchgeführt.\n";
    // Some rows hang on a detail. datum.quant is a report for 2003, which is no leap year, so
    // 29.2. is a finding. schnittstelle.quant holds interface content under the report extension
    // and is refused with 2. In kaputt.quant the only tag is 24 characters long, so the error is
    // placed at column 25, just behind it.
    return {
        {"gut.quant",
         Report(kAnlage, Brunnen("4110/7934/00001", R"(<monatswerte><mw m="1" mg_Entn="5"/>)"
                                                    R"(</monatswerte>)")),
         0, passed},
        // 1e3 and -0 are numbers; a thousands point or a unit makes a text none.
        {"zahlen.quant",
         Report(kAnlage,
                Brunnen("4110793400001", "<monatswerte><mw m=\"1\" mg_Entn=\"1.234,5\"/>"
                                         "<mw m=\"2\" mg_Entn=\"1e3\"/><mw m=\"3\" mg_Entn=\"-0\"/>"
                                         "<mw m=\"4\" mg_Entn=\"12,5 m\xb3\"/></monatswerte>")),
         1,
         "Messstelle 1 (4110/7934/00001), Monatswerte, Januar, Spalte Entnahme (m³): Der Messwert "
         "<1.234,5> für die Messgöße <Entnahme (m³)> ist ungültig. Der Wert muss zwischen 0.00 "
         "und 999999999.99 liegen.\n"
         "Messstelle 1 (4110/7934/00001), Monatswerte, April, Spalte Entnahme (m³): Der Messwert "
         "<12,5 m³> für die Messgöße <Entnahme (m³)> ist ungültig. Der Wert muss zwischen 0.00 "
         "und 999999999.99 liegen.\n"},
        {"datum.quant",
         Report(kAnlage,
                Brunnen("4110793400001",
                        R"(<tageswerte><mw t="31" m="4" mg_Entn="1"/>)"
                        R"(<mw t="29" m="2" mg_Entn="1"/><mw t="0" m="1" mg_Entn="1"/>)"
                        R"(<mw t="1" m="13" mg_Entn="1"/></tageswerte>)"),
                "2003"),
         1,
         "Messstelle 1 (4110/7934/00001), Tageswerte, 31.4., Spalte Tag.Monat.: Das Datum <31.4.> "
         "des Messwertes ist ungültig.\n"
         "Messstelle 1 (4110/7934/00001), Tageswerte, 29.2., Spalte Tag.Monat.: Das Datum <29.2.> "
         "des Messwertes ist ungültig.\n"
         "Messstelle 1 (4110/7934/00001), Tageswerte, 0.1., Spalte Tag.Monat.: Das Datum <0.1.> "
         "des Messwertes ist ungültig.\n"
         "Messstelle 1 (4110/7934/00001), Tageswerte, 1.13., Spalte Tag.Monat.: Das Datum <1.13.> "
         "des Messwertes ist ungültig.\n"},
        {"kennzahl.quant",
         Report(kAnlage, Brunnen("4110/7934/0000A", "") + Brunnen("4110'7934'00001", "")), 1,
         "Messstelle 1 (4110/7934/0000A), Spalte Kennzahl: Die Kennzahl der Messstelle "
         "<4110/7934/0000A> ist ungültig. => Die Objektkennzahl muss eine 13-stellige Nummer mit "
         "oder ohne \"/\" Zeichen sein.\n"
         "Messstelle 2 (4110'7934'00001), Spalte Kennzahl: Die Kennzahl der Messstelle "
         "<4110'7934'00001> ist ungültig. => Die Objektkennzahl muss eine 13-stellige Nummer mit "
         "oder ohne \"/\" Zeichen sein.\n"},
        // The way back cannot place a value whose code names no quantity of the station.
        {"unbekannt.wve",
         Schnittstelle((std::string(kSchnittstellenKopf) + R"(beginn="1.1.2004")").c_str(),
                       R"(<mw zp="01.03.2004" ze="M" wa="SUM" mg="XYZ" e="m3" w="7"/>)"),
         1,
         "Messstelle 1 (4110/7934/00001): Der Messwert mit dem Code <XYZ> vom 01.03.2004 gehört "
         "zu keiner Messgröße dieser Messstelle; im Jahresbericht fehlt er.\n"},
        {"ohnebeginn.wve",
         Schnittstelle(kSchnittstellenKopf,
                       R"(<mw zp="01.03.2004" ze="M" wa="SUM" mg="Entn/Abl" e="m3" w="7"/>)"),
         1, "Kopf, Feld Beobachtungsjahr: Feld <Beobachtungsjahr> muss angegeben werden.\n"},
        {"zeitpunkt.wve",
         Schnittstelle((std::string(kSchnittstellenKopf) + R"(beginn="1.1.2004")").c_str(),
                       R"(<mw zp="Mitte Maerz" ze="M" wa="SUM" mg="Entn/Abl" e="m3" w="7"/>)"),
         1,
         "Messstelle 1 (4110/7934/00001), Monatswerte, NaN, Spalte Monat: Der Monat <NaN> des "
         "Messwertes ist ungültig.\n"},
        {"leer.wve", "<kopf/>", 2, "Das Attribut <schnittstellenversion> fehlt.\n"},
        {"schnittstelle.quant",
         Schnittstelle((std::string(kSchnittstellenKopf) + R"(beginn="1.1.2004")").c_str(), ""), 2,
         "Das Dateiformat ist ungültig.\n"},
        {"doctype.quant", R"(<!DOCTYPE q [<!ENTITY e "x">]><quantitative_messdaten/>)", 2,
         "Die Datei \"doctype.quant\" enthält eine Dokumenttypdeklaration, die Entitäten oder "
         "Attribute deklariert. Jahresberichte und Schnittstellendateien haben keine; die Datei "
         "wird nicht geöffnet.\n"},
        {"attribute.quant", VieleAttribute(), 2,
         "Die Datei \"attribute.quant\" enthält ein Element mit mehr als 1000 Attributen und damit "
         "keinen Jahresbericht und keine Schnittstellendatei dieses Programms. Sie wird nicht "
         "geöffnet.\n"},
        // Carriage return and tab inside a value are shown, not printed.
        {"steuerzeichen.quant",
         Report(kAnlage,
                Brunnen("4110793400001", R"(<monatswerte><mw m="1" mg_Entn="1&#9;2"/>)"
                                         R"(<mw m="2" mg_Entn="3&#13;4"/></monatswerte>)")),
         1,
         "Messstelle 1 (4110/7934/00001), Monatswerte, Januar, Spalte Entnahme (m³): Der Messwert "
         "<1\\t2> für die Messgöße <Entnahme (m³)> ist ungültig. Der Wert muss zwischen 0.00 "
         "und 999999999.99 liegen.\n"
         "Messstelle 1 (4110/7934/00001), Monatswerte, Februar, Spalte Entnahme (m³): Der Messwert "
         "<3\\r4> für die Messgöße <Entnahme (m³)> ist ungültig. Der Wert muss zwischen 0.00 "
         "und 999999999.99 liegen.\n"},
        {"kaputt.quant", "<quantitative_messdaten>", 2,
         "Fehler beim Laden der Datei \"kaputt.quant\". Zeile 1, Spalte 25: Die Datei endet mitten "
         "im Element <quantitative_messdaten>.\n"},
        {"fehlt.quant", QByteArray(), 2, "Fehler beim Laden der Datei \"fehlt.quant\".", false},
    };
}

// Every line of a file's output begins with its name.
QString Named(const char* name, const char* output) {
    QString named;
    // Splitting and joining again gives every line its own line break, even where the expected
    // text has none, as for fehlt.quant. Two findings become two lines that both start with the
    // file name.
    for (const QString& line : Utf8(output).split(u'\n', Qt::SkipEmptyParts)) {
        named += Utf8(name) + QStringLiteral(": ") + line + u'\n';
    }
    return named;
}

// The time is compared along with the bytes, so a file written back with the same content still
// counts as touched.
struct OnDisk {
    QByteArray bytes;
    QDateTime modified;
    bool operator==(const OnDisk&) const = default;
};

// The map is sorted by name, so two snapshots compare equal whatever order the folder is listed
// in. A file added or removed between them makes them differ as well. Subfolders are not entered.
std::map<QString, OnDisk> Snapshot(const QTemporaryDir& folder) {
    std::map<QString, OnDisk> files;
    for (const QFileInfo& info : QDir(folder.path()).entryInfoList(QDir::Files)) {
        QFile file(info.filePath());
        // An ASSERT cannot be used here, because it returns without a value and this function has
        // to return the map.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[info.fileName()] = {file.readAll(), info.lastModified()};
    }
    return files;
}

class CheckCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureCoreApplication();
        ASSERT_TRUE(folder_.isValid());
    }
    void Write(const QString& name, const QByteArray& bytes) {
        // Null and empty differ here: a default QByteArray() leaves the file uncreated, which is
        // how fehlt.quant comes to be missing, while an empty but non-null array would create an
        // empty file.
        if (!bytes.isNull()) {
            // A failure ends only Write, not the test that called it; the test is marked as failed
            // and goes on.
            ASSERT_TRUE(WriteFile(folder_.filePath(name), bytes));
        }
    }
    // The tests pass bare file names, which resolve in this folder, so the expected output needs
    // no temporary path.
    ConsoleRun Run(const QStringList& arguments) {
        return RunWithoutDesktop(arguments, folder_.path());
    }

    QTemporaryDir folder_;
};

// Each file alone: a clear finding or message on standard output, the exit code of its kind,
// nothing on standard error, and no file on disk touched.
TEST_F(CheckCommandTest, OddInputGivesClearFindings) {
    // All files are written before the snapshot is taken, so that any later difference comes from
    // the program and not from the test's own writes.
    for (const Datei& datei : Dateien()) {
        Write(Utf8(datei.name), datei.bytes);
    }
    const auto before = Snapshot(folder_);
    for (const Datei& datei : Dateien()) {
        SCOPED_TRACE(datei.name);
        // The table lists every finding of a file, which is why --alle is given here. Without it
        // kennzahl.quant would not give both of its lines.
        const ConsoleRun run = Run(Args({"--pruefen", "--alle", datei.name}));
        EXPECT_EQ(run.exitCode, datei.exitCode);
        if (datei.exact) {
            EXPECT_EQ(run.output, Named(datei.name, datei.output));
        } else {
            // chopped(1) takes off the line break that Named added, because the system's reason
            // may follow on the same line.
            EXPECT_TRUE(run.output.startsWith(Named(datei.name, datei.output).chopped(1)))
                << run.output.toStdString();
        }
        // Refusals with exit code 2 are results of the check as well and belong on standard
        // output, unlike a refused write target, which is reported on standard error.
        EXPECT_EQ(run.errors, QString());
    }
    EXPECT_EQ(Snapshot(folder_), before);
}

// A line break in a file name cannot split the file's line.
TEST_F(CheckCommandTest, FileNameWithLineBreakStaysOnItsLine) {
    // The name holds a real line break and a real tab. The output has to show them as the
    // two-character texts \n and \t, so that one file still gives one line.
    const QString name = QStringLiteral("zeile\numbruch\t.quant");
    Write(name, Dateien().front().bytes);
    const ConsoleRun run = Run({QStringLiteral("--pruefen"), name});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, Utf8("zeile\\numbruch\\t.quant: Die Plausibilitätsprüfung wurde "
                               "erfolgreich durchgeführt.\n"));
}

// Many files in one call are checked side by side; the output is that of checking them one at a
// time, in the order given, and the exit code the highest of theirs.
TEST_F(CheckCommandTest, ManyFilesAtOnceAsOneAfterAnother) {
    const std::vector<Datei> dateien = Dateien();
    QStringList arguments{QStringLiteral("--pruefen")};
    QString alone;
    int highest = 0;
    // The 40 files go through the 14 rows almost three times, so passing, faulty, refused and
    // missing files are mixed along the whole call. Row 0, for example, comes again as
    // 14_gut.quant and 28_gut.quant.
    for (int i = 0; i < 40; ++i) {
        const Datei& datei = dateien[static_cast<std::size_t>(i) % dateien.size()];
        // The number makes each name unique, so a line that ends up in the wrong place cannot
        // match by chance.
        const QString name = QString::number(i) + u'_' + Utf8(datei.name);
        Write(name, datei.bytes);
        arguments << name;
        // The single runs supply the expected text rather than the table. This run has no --alle,
        // some messages repeat the numbered file name, and a missing file may add words of the
        // system.
        const ConsoleRun run = Run({QStringLiteral("--pruefen"), name});
        alone += run.output;
        highest = std::max(highest, run.exitCode);
    }
    // Taken after the single runs, so the comparison at the end covers the joint run alone.
    const auto before = Snapshot(folder_);
    const ConsoleRun together = Run(arguments);
    EXPECT_EQ(together.output, alone);
    EXPECT_EQ(together.exitCode, highest);
    // Makes sure that the mix did contain a refused file; otherwise the comparison of the exit
    // codes would show little.
    EXPECT_EQ(highest, 2);
    EXPECT_EQ(Snapshot(folder_), before);
}

// The JSON form holds the same entries, the message with its line breaks and the place in parts.
TEST_F(CheckCommandTest, JsonNamesEachPartOfThePlace) {
    const std::vector<Datei> dateien = Dateien();
    for (const Datei& datei : dateien) {
        Write(Utf8(datei.name), datei.bytes);
    }
    // One file for each outcome: passed, findings, refused. Alone they would end with 0, 1 and 2,
    // and the call has to return the highest.
    const ConsoleRun run =
        Run(Args({"--pruefen", "--json", "gut.quant", "kennzahl.quant", "leer.wve"}));
    EXPECT_EQ(run.exitCode, 2);
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(run.output.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.output.toStdString();
    const QJsonArray entries = json.array();
    // kennzahl.quant has two faulty stations but adds only one entry, since --alle is not given.
    // The count is asserted because the entries are read by index below.
    ASSERT_EQ(entries.size(), 3);

    // The whole object is compared, so an extra or a missing key fails too. A passed file has no
    // place, and its ort is there as null rather than left out.
    EXPECT_EQ(entries[0].toObject(),
              QJsonObject({{QStringLiteral("datei"), QStringLiteral("gut.quant")},
                           {QStringLiteral("art"), QStringLiteral("bestanden")},
                           {QStringLiteral("meldung"), Message(1400)},
                           {QStringLiteral("ort"), QJsonValue::Null}}));
    const QJsonObject befund = entries[1].toObject();
    EXPECT_EQ(befund[QStringLiteral("art")], QStringLiteral("befund"));
    // The message keeps its blank line before the arrow, where the text form of the same finding
    // puts a single space to stay on one line.
    EXPECT_EQ(befund[QStringLiteral("meldung")],
              Utf8("Die Kennzahl der Messstelle <4110/7934/0000A> ist ungültig.\n\n=> Die "
                   "Objektkennzahl muss eine 13-stellige Nummer mit oder ohne \"/\" Zeichen "
                   "sein."));
    // The station is a JSON number counted from 1. There is no zeile key, because the finding
    // concerns the station itself and not a row of its values.
    EXPECT_EQ(befund[QStringLiteral("ort")].toObject(),
              QJsonObject({{QStringLiteral("bereich"), QStringLiteral("Messstellen")},
                           {QStringLiteral("messstelle"), 1},
                           {QStringLiteral("kennzahl"), QStringLiteral("4110/7934/0000A")},
                           {QStringLiteral("spalte"), QStringLiteral("Kennzahl")}}));
    EXPECT_EQ(entries[2].toObject()[QStringLiteral("art")], QStringLiteral("abgelehnt"));
    EXPECT_EQ(entries[2].toObject()[QStringLiteral("datei")], QStringLiteral("leer.wve"));
}

// A month typed with a thousands point passes the check: the hint follows the check's own lines,
// marked as one, and leaves the exit code as the findings set it.
TEST_F(CheckCommandTest, HintsFollowTheFindingsWithoutChangingTheExitCode) {
    // 2,9 is read with a decimal comma and lies within the allowed range, so the check has nothing
    // against it. Next to 3000 and 3100 it is about a thousandth of its neighbours, which is what
    // the hint is for. The enclosing element is left open so that the second file can add a row.
    const char* werte = R"(<mw m="1" mg_Entn="3000"/><mw m="2" mg_Entn="2,9"/>)"
                        R"(<mw m="3" mg_Entn="3100"/>)";
    Write(QStringLiteral("hinweis.quant"),
          Report(kAnlage,
                 Brunnen("4110793400001",
                         (std::string("<monatswerte>") + werte + "</monatswerte>").c_str())));
    // The same three months plus a month 13, so this file has exactly one finding besides the
    // hint.
    Write(QStringLiteral("befund.quant"),
          Report(kAnlage, Brunnen("4110793400001", (std::string("<monatswerte>") + werte +
                                                    R"(<mw m="13" mg_Entn="1"/></monatswerte>)")
                                                       .c_str())));
    // Begins with the colon because each file name is put before it, and ends at "sehr klein"
    // because the comparisons use startsWith and leave the rest of the wording open.
    const QString hinweis =
        Utf8(": Messstelle 1 (4110/7934/00001), Monatswerte, Februar, Spalte Entnahme (m³): "
             "Hinweis: Der Wert <2,9> der Messgröße <Entnahme (m³)> ist sehr klein");

    const ConsoleRun passed = Run(Args({"--pruefen", "--hinweise", "hinweis.quant"}));
    EXPECT_EQ(passed.exitCode, 0);
    QStringList lines = passed.output.split(u'\n', Qt::SkipEmptyParts);
    // Asserted, not just expected, since the lines are read by index right after. The message of
    // success still comes first although a hint follows.
    ASSERT_EQ(lines.size(), 2) << passed.output.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("hinweis.quant: ") + Message(1400));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("hinweis.quant") + hinweis))
        << lines[1].toStdString();
    // Without the switch the output stays that of the check.
    EXPECT_EQ(Run(Args({"--pruefen", "hinweis.quant"})).output, lines[0] + u'\n');

    const ConsoleRun failed = Run(Args({"--pruefen", "--hinweise", "befund.quant"}));
    // The 1 comes from month 13 alone; the same hint left the exit code at 0 in the run before.
    EXPECT_EQ(failed.exitCode, 1);
    lines = failed.output.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << failed.output.toStdString();
    // The invalid month identifies the finding, which has to stand before the hint.
    EXPECT_TRUE(lines[0].contains(QStringLiteral("<13>"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("befund.quant") + hinweis))
        << lines[1].toStdString();

    const ConsoleRun json = Run(Args({"--pruefen", "--hinweise", "--json", "hinweis.quant"}));
    EXPECT_EQ(json.exitCode, 0);
    // Text that is no JSON gives a null document and therefore an empty array, so the size check
    // below catches that case as well.
    const QJsonArray entries = QJsonDocument::fromJson(json.output.toUtf8()).array();
    ASSERT_EQ(entries.size(), 2) << json.output.toStdString();
    const QJsonObject eintrag = entries[1].toObject();
    EXPECT_EQ(eintrag[QStringLiteral("art")], QStringLiteral("hinweis"));
    // Unlike the place of a faulty station number, this one names a row, by the month's name and
    // not its number. The station number was written without slashes and appears grouped.
    EXPECT_EQ(eintrag[QStringLiteral("ort")].toObject(),
              QJsonObject({{QStringLiteral("bereich"), QStringLiteral("Monatswerte")},
                           {QStringLiteral("messstelle"), 1},
                           {QStringLiteral("kennzahl"), QStringLiteral("4110/7934/00001")},
                           {QStringLiteral("zeile"), QStringLiteral("Februar")},
                           {QStringLiteral("spalte"), Utf8("Entnahme (m³)")}}));
}

} // namespace
} // namespace tavir
