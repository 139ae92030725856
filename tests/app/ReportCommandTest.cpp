// --report as an archive job would run it: no desktop, each report of a data or interface file
// into a page or a PDF document, and every wrong call answered without writing anything.

#include "ConsoleRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tavir {
namespace {

// A file that cannot be opened gives empty bytes, so a page or PDF that was not written fails the
// content checks of the tests.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every test works on its own copy of the example, so a command that damaged its source would harm
// neither the example nor another test.
class ReportCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(TAVIR_SOURCE_DIR "/examples/Beispiel.quant"),
                                folder.filePath(QStringLiteral("bericht.quant"))));
    }

    // Puts --report in front of the arguments. Calls of other commands, such as --exportieren or
    // --pruefen, go to RunWithoutDesktop directly. File names are given relative to the test's
    // folder.
    ConsoleRun Run(const QStringList& arguments) {
        return RunWithoutDesktop(QStringList{QStringLiteral("--report")} + arguments,
                                 folder.path());
    }

    QTemporaryDir folder;
};

TEST_F(ReportCommandTest, WritesEachReportAsSelfContainedPage) {
    struct Case {
        const char* report;
        const char* shows; // a text of the page that only this report has
    };
    const Case cases[] = {
        {"Report - Messpunkte", "Messdaten - Messpunkte"},
        {"Report - Monatswerte", "Messdaten - Monatswerte"},
        {"Report - Tageswerte", "Messdaten - Tageswerte"},
        {"Report - Tageswerte pro Messstelle", "Messdaten - Tageswerte"},
        {"Diagramm - Monatswerte", "mschart_mg_Entn"},
        {"Diagramm - Monatswerte (Wasserstandvergleich)", "Wasserstand (NN+m)"},
        {"Diagramm - Tageswerte", "tr_mg_Entn"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.report);
        // Every round writes to the same "seite.html", so from the second on the command has to
        // replace an existing page, and a page left from the round before would mostly lack the
        // text looked for.
        const ConsoleRun run = Run({QString::fromUtf8(test.report), QStringLiteral("bericht.quant"),
                                    QStringLiteral("--ziel"), QStringLiteral("seite.html")});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        // The message repeats the target as it was typed, not as a full path, and goes to standard
        // output; errors are collected apart.
        EXPECT_EQ(run.output, QStringLiteral("Die Datei \"seite.html\" wurde geschrieben.\n"));
        const QByteArray page = ReadAll(folder.filePath(QStringLiteral("seite.html")));
        EXPECT_TRUE(page.contains(test.shows)) << test.shows;
        EXPECT_TRUE(page.contains("Wasserwerk Lindenau"));
        // Nothing is loaded from the program's folder: the page goes on its own.
        EXPECT_FALSE(page.contains("src="));
    }
}

// Takes three runs that build on each other: a page from the data file, an export of that file to
// the interface format, then a PDF of one station from the export. The first two are asserted,
// since a failure there would make the last result meaningless.
TEST_F(ReportCommandTest, PrintsPdfOfAStationOfAnInterfaceFile) {
    ASSERT_EQ(Run({QStringLiteral("Report - Monatswerte"), QStringLiteral("bericht.quant"),
                   QStringLiteral("--ziel"), QStringLiteral("bericht.html")})
                  .exitCode,
              0);
    // Not through Run(), which would put --report before --exportieren.
    const ConsoleRun exported =
        RunWithoutDesktop({QStringLiteral("--exportieren"), QStringLiteral("bericht.quant"),
                           QStringLiteral("--ziel"), QStringLiteral("bericht.wve")},
                          folder.path());
    ASSERT_EQ(exported.exitCode, 0) << exported.errors.toStdString();

    // --messstelle narrows the diagram to one station, which must be in the file; an unknown one
    // is refused, as the wrong calls below show.
    const ConsoleRun run =
        Run({QStringLiteral("Diagramm - Monatswerte"), QStringLiteral("bericht.wve"),
             QStringLiteral("--messstelle"), QStringLiteral("1230/7934/00002"),
             QStringLiteral("--ziel"), QStringLiteral("quelle.pdf")});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // A PDF document begins with these bytes, so this tells a real document from an empty or
    // missing file, which the exit code alone would not.
    EXPECT_TRUE(ReadAll(folder.filePath(QStringLiteral("quelle.pdf"))).startsWith("%PDF-"));
}

// A wrong call ends with exit code 2, unlike a missing module, which gives 1. Each case also
// checks that no target appeared and that the source is unchanged.
TEST_F(ReportCommandTest, WrongCallsWriteNothing) {
    struct Case {
        const char* what;
        QStringList arguments;
        // Compared as a part of the output, so a case can give just the beginning of a longer
        // message, such as the first entry of the list of possible reports.
        QString errors; // what standard error says, in part
    };
    // Ends in .html, so in the cases that use it the ending is valid and the refusal comes from
    // the one thing that is wrong.
    const QString target = QStringLiteral("ziel.html");
    const Case cases[] = {
        {"unknown report",
         {QStringLiteral("Report - Jahreswerte"), QStringLiteral("bericht.quant"),
          QStringLiteral("--ziel"), target},
         QStringLiteral("Den Report \"Report - Jahreswerte\" gibt es nicht. Möglich sind:\n"
                        "\tReport - Messpunkte\n")},
        {"unknown target kind",
         {QStringLiteral("Report - Messpunkte"), QStringLiteral("bericht.quant"),
          QStringLiteral("--ziel"), QStringLiteral("ziel.doc")},
         QStringLiteral("Die Zieldatei \"ziel.doc\" muss auf .html, .htm oder .pdf enden.")},
        {"station not in the file",
         {QStringLiteral("Diagramm - Monatswerte"), QStringLiteral("bericht.quant"),
          QStringLiteral("--messstelle"), QStringLiteral("4110/0000/00009"),
          QStringLiteral("--ziel"), target},
         QStringLiteral("Die Messstelle \"4110/0000/00009\" ist in der Datei nicht enthalten.")},
        // A report of all stations would print them all instead of the one asked for.
        {"station not in the file, report of all stations",
         {QStringLiteral("Report - Monatswerte"), QStringLiteral("bericht.quant"),
          QStringLiteral("--messstelle"), QStringLiteral("4110/0000/00009"),
          QStringLiteral("--ziel"), target},
         QStringLiteral("Die Messstelle \"4110/0000/00009\" ist in der Datei nicht enthalten.")},
        {"file missing",
         {QStringLiteral("Report - Messpunkte"), QStringLiteral("fehlt.quant"),
          QStringLiteral("--ziel"), target},
         QStringLiteral("fehlt.quant: Fehler beim Laden der Datei")},
        {"source as target",
         {QStringLiteral("Report - Messpunkte"), QStringLiteral("bericht.quant"),
          QStringLiteral("--ziel"), QStringLiteral("./bericht.quant")},
         QStringLiteral("Die Zieldatei \"./bericht.quant\" ist die Ausgangsdatei")},
        {"no report name", {}, QStringLiteral("Beim Befehl \"--report\" fehlt der Name")},
        {"page breaks for the check",
         {QStringLiteral("--pruefen"), QStringLiteral("bericht.quant"),
          QStringLiteral("--seitenumbruch")},
         QStringLiteral("Die Option \"--seitenumbruch\" passt nicht zu diesem Aufruf.")},
    };
    // Taken before the first case and compared after each: "./bericht.quant" is the source under
    // another spelling, and a command that missed this would overwrite it.
    const QByteArray report = ReadAll(folder.filePath(QStringLiteral("bericht.quant")));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The case without a report name has no arguments, and front() must not be called on an
        // empty list, so isEmpty() comes first.
        const bool check = !test.arguments.isEmpty() && test.arguments.front() == u"--pruefen";
        // The check is a command of its own and runs without --report in front; with it, the name
        // of a report would be expected where "--pruefen" stands.
        const ConsoleRun run =
            check ? RunWithoutDesktop(test.arguments, folder.path()) : Run(test.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.errors.contains(test.errors)) << run.errors.toStdString();
        // Looked at in every round, so a stray file is reported under the case that wrote it.
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(target)));
        EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("ziel.doc"))));
        EXPECT_EQ(ReadAll(folder.filePath(QStringLiteral("bericht.quant"))), report);
    }
}

} // namespace
} // namespace tavir
