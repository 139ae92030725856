// "Exportieren (F7)": check, questions, file name, and the interface file written.

#include "ListsFixture.h"

#include "document/XmlNodes.h"

#include <sys/stat.h>

namespace tavir {
namespace {

using ExportCommandTest = ListsTest;

TEST_F(ExportCommandTest, CheckedReportIsWrittenUnderTheProposedName) {
    OpenReport(kTwoStations);
    const QString target = PathOf(QStringLiteral("bericht.wve"));
    dialogs_.AnswerYesNo(false); // no daily values
    dialogs_.AnswerYesNo(true);  // the station without values is left out
    dialogs_.AnswerSave(PathOf(QStringLiteral("bericht")));
    Press(Qt::Key_F7);
    EXPECT_EQ(dialogs_.Messages(), QStringList{Message(6322, {ToStd(target)})});
    ASSERT_EQ(dialogs_.QuestionTexts().size(), 2);
    EXPECT_EQ(dialogs_.QuestionTexts()[0], Message(5010));
    EXPECT_TRUE(dialogs_.QuestionTexts()[1].contains(QStringLiteral("1230/7934/00002")));
    ASSERT_EQ(dialogs_.SaveDialogs().size(), 1u);
    EXPECT_EQ(dialogs_.SaveDialogs()[0].title, QStringLiteral("Exportieren"));
    EXPECT_EQ(dialogs_.SaveDialogs()[0].proposal, PathOf(QStringLiteral("bericht")));

    XmlDocument written;
    std::string message;
    ASSERT_TRUE(LoadXmlFile(written, ToPath(target), message)) << message;
    EXPECT_EQ(ElementName(written.Root()), "kopf");
    EXPECT_EQ(window_->CurrentFilePath(), PathOf(QStringLiteral("bericht.quant")));
}

// A pipe under the chosen name is not swapped for a file: the export says why and it stays.
TEST_F(ExportCommandTest, TargetThatIsAPipeIsRefusedAndStays) {
    OpenReport(kTwoStations);
    const QString target = PathOf(QStringLiteral("pipe.wve"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
    dialogs_.AnswerYesNo(false);
    dialogs_.AnswerYesNo(true);
    dialogs_.AnswerSave(target);
    Press(Qt::Key_F7);
    EXPECT_EQ(dialogs_.Messages(),
              QStringList{Message(5001, {ToStd(target)}) + QStringLiteral("\n\n") + Message(5015)});
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(ExportCommandTest, NothingIsWrittenWhenTheUserSaysNoOrThereIsNoValue) {
    OpenReport(kTwoStations);
    dialogs_.AnswerYesNo(false);
    dialogs_.AnswerYesNo(false); // keeps the stations without values: nothing is exported
    Press(Qt::Key_F7);
    EXPECT_TRUE(dialogs_.SaveDialogs().empty());

    // Without any value nothing can be exported.
    OpenReport(R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<quantitative_messdaten AppInfo="TAVIR quantitativ" AppVersion="1.0.0">
  <kopf schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr="2004" auftraggeber="E"
        anlass="1m100" empfaenger="Amt" objektname="Nord" betreiber="Stadtwerke">
    <messstelle kennzahl="1230793400002" name="Quelle"/></kopf></quantitative_messdaten>)");
    dialogs_.ClearRecords();
    dialogs_.AnswerYesNo(true);
    Press(Qt::Key_F7);
    EXPECT_EQ(dialogs_.Messages().size(), 1);
    EXPECT_TRUE(dialogs_.SaveDialogs().empty());
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("bericht.quant")});
}

} // namespace
} // namespace tavir
