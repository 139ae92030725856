// --vorlage run as a scheduled job would run it: the real program, no desktop, files in a folder
// of the test's own.

#include "BatchSteps.h"
#include "CoreApplication.h"
#include "ReportFixtures.h"
#include "app/Program.h"
#include "document/ReportFile.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavir {
namespace {

// Runs a fixed list of command lines in one temporary folder and then checks the files they left
// behind. The folder first gets a complete report, one with an empty year and a target file that
// is already taken. The steps share this folder and build on each other, as one writes the
// bericht.wve that the next reads. Written templates are loaded again and reduced to year, subject
// and stations, so the comparison does not depend on the exact bytes.
constexpr const char* kStationen =
    R"(<messstelle kennzahl="4110793400001" name="Brunnen 1"><monatswerte>)"
    R"(<mw m="3" mg_Entn="1234,5"/></monatswerte><jahreswerte><mw mg_Entn="1234,5"/>)"
    R"(</jahreswerte></messstelle>)"
    R"(<messstelle kennzahl="1131793400003" name="Pegel 3"><messpunkte>)"
    R"(<mp art="0k004" hoehe="210" gem_am="05.05.2000"/></messpunkte></messstelle>)";

// A file that cannot be opened gives empty bytes, so a missing file also fails a comparison with
// expected content.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The template as the editor opens it: accepted, with its header and its stations' contents.
struct OpenedTemplate {
    std::string beobachtungsjahr;
    std::string betreff;
    std::vector<std::string> stationen; // "kennzahl: child child ..."
};

// The message does double duty: loading fills it on failure, and after a successful load it takes
// the result of AcceptReport, where empty means accepted. A refusal is recorded as a test failure
// and yields an empty result, so the test goes on to its remaining checks.
OpenedTemplate Open(const QString& path) {
    XmlDocument document;
    std::string message;
    if (!LoadXmlFile(document, ToPath(path), message) ||
        !(message = AcceptReport(document, "1.0.0")).empty()) {
        ADD_FAILURE() << message;
        return {};
    }
    const xmlNode* kopf = FirstChildElement(document.Root(), "kopf");
    OpenedTemplate opened{GetAttrText(kopf, "beobachtungsjahr"), GetAttrText(kopf, "betreff"), {}};
    for (const xmlNode* station : ChildElements(kopf)) {
        // A station without child elements ends at the colon, as in "4110793400001:"; one with
        // measuring points becomes "1131793400003: messpunkte".
        std::string line = GetAttrText(station, "kennzahl") + ":";
        for (const xmlNode* child : ChildElements(station)) {
            line += " " + ElementName(child);
        }
        opened.stationen.push_back(line);
    }
    return opened;
}

TEST(TemplateCommandTest, WritesTheNextYearsTemplateOnlyUnderANewName) {
    EnsureCoreApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The year defaults to 2004 and also stands in betreff, so both places must turn to 2005 in
    // the template.
    ASSERT_TRUE(WriteFile(
        folder.filePath(QStringLiteral("bericht.quant")),
        Report(R"(objektname="Anlage" betreiber="Werk" betreff="Bericht 2004")", kStationen)));
    // The empty last argument leaves beobachtungsjahr present but without a value.
    ASSERT_TRUE(WriteFile(folder.filePath(QStringLiteral("ohnejahr.quant")),
                          Report(R"(objektname="Anlage" betreiber="Werk")", kStationen, "")));
    ASSERT_TRUE(WriteFile(folder.filePath(QStringLiteral("besetzt.quantv")), "alt"));

    // Order matters: the export to bericht.wve must come before the step that reads it.
    const Step steps[] = {
        {"from a report", Args({"--vorlage", "bericht.quant", "--ziel", "neu.quantv"}), 0,
         Utf8("Die Datei \"neu.quantv\" wurde geschrieben.\n"), QString()},
        {"an existing target stays",
         Args({"--vorlage", "bericht.quant", "--ziel", "besetzt.quantv"}), 2, QString(),
         Utf8("Die Zieldatei \"besetzt.quantv\" ist bereits vorhanden; sie wird nicht ersetzt.\n")},
        {"only a template's extension",
         Args({"--vorlage", "bericht.quant", "--ziel", "vorlage.quant"}), 2, QString(),
         Utf8("Die Zieldatei \"vorlage.quant\" muss auf .quantv enden.\n")},
        {"a report without its year", Args({"--vorlage", "ohnejahr.quant", "--ziel", "o.quantv"}),
         1, QString(),
         Utf8("ohnejahr.quant: Ohne Beobachtungsjahr lässt sich keine Vorlage für das Folgejahr "
              "erstellen.\n")},
        {"from an interface file, made first",
         Args({"--exportieren", "bericht.quant", "--ziel", "bericht.wve"}), 0,
         Utf8("Die Schnittstellendatei \"bericht.wve\" wurde geschrieben.\n"),
         Utf8("Messstellen ohne Messwerte werden nicht exportiert:\n"
              "\t1131/7934/00003    Pegel 3\n")},
        {"from an interface file", Args({"--vorlage", "bericht.wve", "--ziel", "aus-wve.quantv"}),
         0, Utf8("Die Datei \"aus-wve.quantv\" wurde geschrieben.\n"), QString()},
        {"one file only", Args({"--vorlage", "bericht.quant", "b.quant", "--ziel", "z.quantv"}), 2,
         QString(), Utf8("Der Befehl \"--vorlage\" nimmt nur eine Datei.\n\n") + Message(5004)},
    };
    RunSteps(steps, folder.path());

    const OpenedTemplate fromReport = Open(folder.filePath(QStringLiteral("neu.quantv")));
    EXPECT_EQ(fromReport.beobachtungsjahr, "2005");
    EXPECT_EQ(fromReport.betreff, "Bericht 2005");
    // The first station loses its monatswerte and jahreswerte, while the second keeps its
    // messpunkte.
    EXPECT_EQ(fromReport.stationen,
              (std::vector<std::string>{"4110793400001:", "1131793400003: messpunkte"}));
    const OpenedTemplate fromInterfaceFile =
        Open(folder.filePath(QStringLiteral("aus-wve.quantv")));
    // The export leaves out Pegel 3, which has no measured values, so a template made from
    // bericht.wve knows the first station only.
    EXPECT_EQ(fromInterfaceFile.beobachtungsjahr, "2005");
    EXPECT_EQ(fromInterfaceFile.stationen, (std::vector<std::string>{"4110793400001:"}));

    EXPECT_EQ(ReadAll(folder.filePath(QStringLiteral("besetzt.quantv"))), "alt");
    // These are the targets of the refused commands: wrong extension, missing year and two input
    // files. None may leave a file behind.
    for (const char* name : {"vorlage.quant", "o.quantv", "z.quantv"}) {
        EXPECT_FALSE(QFile::exists(folder.filePath(Utf8(name)))) << name;
    }
}

} // namespace
} // namespace tavir
