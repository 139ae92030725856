#include "ConsoleRun.h"

#include "app/Program.h"
#include "document/MessageNumbers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tavir {
namespace {

// A copy of the program without its modules, neither beside it nor where an installed program
// keeps them: what needs a module says which one is missing and ends, and writes nothing; the
// console commands need none.
TEST(ProgramModulesTest, WithoutItsModulesTheProgramNamesTheMissingPart) {
    const QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("tavir-quantitativ"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVIR_PROGRAM), program));
    const QString report = folder.filePath(QStringLiteral("Beispiel.quant"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVIR_SOURCE_DIR "/examples/Beispiel.quant"), report));
    const QString pdf = folder.filePath(QStringLiteral("Messpunkte.pdf"));
    const struct {
        const char* what;
        QStringList arguments;
        const char* module;
    } cases[] = {
        {"the editor", {report}, "tavir-editor.so"},
        {"a PDF",
         {QStringLiteral("--report"), QStringLiteral("Report - Messpunkte"), report,
          QStringLiteral("--ziel"), pdf},
         "tavir-view.so"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        QProcess process;
        process.start(program, test.arguments);
        const ConsoleRun run = WaitForRun(process);
        EXPECT_EQ(run.exitCode, 1);
        // The reason the system gives follows the part's name.
        const QString missing = Message(message::kModuleNotLoaded, {test.module});
        EXPECT_TRUE(run.errors.contains(missing.section(u'\n', 0, 0))) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(missing.section(u'\n', 1))) << run.errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
    QProcess check;
    check.start(program, {QStringLiteral("--pruefen"), report});
    EXPECT_EQ(WaitForRun(check).exitCode, 0);
}

} // namespace
} // namespace tavir
