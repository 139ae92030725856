/*
 * Works the window of the annual report through its function keys, drops and close requests, with
 * real files in the test's folder. F2 starts a new report, F3 opens one, F4 saves, and F5 saves
 * under a new name. Questions and file dialogs are answered by dialogs_, whose answers must be
 * queued before the key is pressed and whose records show what was asked, proposed and reported.
 * Most checks compare title, path, header fields and file content together, so a refused or
 * cancelled step is noticed if it changes one of them. Tables of cases cover refused files, the
 * answers to the save question and the ways of closing.
 */
#include "WindowFixture.h"

#include <QSignalSpy>
#include <QStandardPaths>

#include <sys/stat.h>

namespace tavir {
namespace {

TEST_F(WindowTest, NeuShowsAnEmptyReportWhoseFirstSaveWritesOnlyTheListDefaults) {
    // A filled report comes first, so that F2 has something to clear.
    OpenWithF3(Write(QStringLiteral("alt.quant"), ReportText(kFilledKopf)));
    ASSERT_EQ(Shown(), kFilledHeader);
    // The focus starts in the last header field; otherwise the jump to the first one could not be
    // seen.
    kopf().betreff()->setFocus();

    Press(Qt::Key_F2);
    EXPECT_EQ(Title(), QStringLiteral("TAVIR quantitativ (V 1.0.0)"));
    EXPECT_TRUE(window_->CurrentFilePath().isEmpty());
    EXPECT_EQ(Shown(), kEmptyHeader);
    EXPECT_EQ(QApplication::focusWidget(), kopf().beobachtungsjahr());

    const QString path = PathOf(QStringLiteral("neu.quant"));
    // The new report has no path, so F4 has to ask for one like F5 does.
    dialogs_.AnswerSave(path);
    Press(Qt::Key_F4);
    ASSERT_EQ(dialogs_.SaveDialogs().size(), 1u);
    EXPECT_EQ(dialogs_.SaveDialogs()[0].title, QStringLiteral("Speichern unter"));
    // #### takes the place of a year or a facility name that is still empty.
    EXPECT_EQ(dialogs_.SaveDialogs()[0].proposal, QStringLiteral("J_####_WVA_####"));
    // The whole attribute map is compared, so an empty header field must not write an attribute.
    // The codes B and 1m101 belong to the rows preselected in the two lists, "Behörde" and
    // "Allgemein".
    EXPECT_EQ(SavedKopf(path), (Attributes{{"schnittstellenversion", "1.0"},
                                           {"objektart", "WVA"},
                                           {"auftraggeber", "B"},
                                           {"anlass", "1m101"}}));
    EXPECT_EQ(Title(), TitleWithFile(ProgramTitle(), path));
    EXPECT_EQ(window_->CurrentFilePath(), path);
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
}

TEST_F(WindowTest, HeaderSurvivesSavingWithF4AndOpeningInAnotherWindow) {
    // The texts contain &, <, > and both kinds of quotes, which XML has to escape, and € and –,
    // which lie outside ISO-8859-1.
    const Header header{QStringLiteral("2004"),
                        QStringLiteral("Betreiber/WV-Unternehmen"),
                        QStringLiteral("Eigenüberwachung (EÜ)"),
                        QStringLiteral("Untere Wasserbehörde Köln & Umland"),
                        QStringLiteral("Nord/Süd € 'Quelle'"),
                        QStringLiteral("Müller & Söhne's Wasser GmbH"),
                        QStringLiteral("Entnahme <Ärger> \"Öl\" – 5 €")};
    FillHeader(*window_, header);
    const QString path = PathOf(QStringLiteral("bericht.quant"));
    dialogs_.AnswerSave(path);
    Press(Qt::Key_F4);
    ASSERT_EQ(dialogs_.Messages(), QStringList{});
    EXPECT_EQ(Title(), TitleWithFile(ProgramTitle(), path));

    // The two lists are saved as codes, "Betreiber/WV-Unternehmen" as E and "Eigenüberwachung
    // (EÜ)" as 1m100; the other fields keep their text.
    EXPECT_EQ(SavedKopf(path), (Attributes{{"schnittstellenversion", "1.0"},
                                           {"objektart", "WVA"},
                                           {"beobachtungsjahr", "2004"},
                                           {"auftraggeber", "E"},
                                           {"anlass", "1m100"},
                                           {"empfaenger", ToStd(header.empfaenger)},
                                           {"objektname", ToStd(header.objektname)},
                                           {"betreiber", ToStd(header.betreiber)},
                                           {"betreff", ToStd(header.betreff)}}));

    // The second window has its own report and dialogs, so what it shows can have come from the
    // file alone.
    Report otherReport;
    ScriptedDialogs otherDialogs;
    const auto other = MakeWindow(otherReport, otherDialogs);
    // The file is never given up on the way: another start meanwhile would take it too.
    QSignalSpy shownFiles(other.get(), &C_JahresberichtDlg::shownFileChanged);
    other->Start(path);
    // Exactly one emission with the path is expected. An additional one with an empty path would
    // mean that the file was let go in between.
    EXPECT_EQ(shownFiles, QList<QVariantList>{{path}});
    EXPECT_EQ(ShownHeader(*other), header);
    EXPECT_EQ(other->windowTitle(), TitleWithFile(ProgramTitle(), path));
    EXPECT_TRUE(otherDialogs.Messages().isEmpty());
}

TEST_F(WindowTest, OpenedCodesSelectTheirRowsAndUnknownOnesTheFirstRow) {
    // Each case pairs the codes in the file with the rows shown and the codes written back. The
    // last two, with unknown and with absent codes, must both end at the first rows.
    const struct {
        const char* attributes;
        const char* auftraggeberShown;
        const char* anlassShown;
        const char* auftraggeberSaved;
        const char* anlassSaved;
    } cases[] = {
        {R"(auftraggeber="E" anlass="1m100")", "Betreiber/WV-Unternehmen", "Eigenüberwachung (EÜ)",
         "E", "1m100"},
        {R"(auftraggeber="B" anlass="1m101")", "Behörde", "Allgemein", "B", "1m101"},
        {R"(auftraggeber="Q" anlass="9z999")", "Behörde", "Allgemein", "B", "1m101"},
        {"", "Behörde", "Allgemein", "B", "1m101"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        // Each case gets a file of its own, codes1.quant to codes4.quant, so a save cannot
        // influence a later case.
        const QString path =
            Write(QStringLiteral("codes%1.quant").arg(++number),
                  ReportText(std::string(R"(schnittstellenversion="1.0" objektart="WVA" )") +
                             c.attributes));
        OpenWithF3(path);
        EXPECT_EQ(kopf().auftraggeber()->currentText(), QString::fromUtf8(c.auftraggeberShown));
        EXPECT_EQ(kopf().anlass()->currentText(), QString::fromUtf8(c.anlassShown));

        // Saving writes the codes of the rows shown: Q and 9z999 become B and 1m101 in the file,
        // and absent codes are added.
        Press(Qt::Key_F4);
        const Attributes saved = SavedKopf(path);
        EXPECT_EQ(saved.at("auftraggeber"), c.auftraggeberSaved);
        EXPECT_EQ(saved.at("anlass"), c.anlassSaved);
    }
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
    // F4 wrote to the opened path each time, without asking for a name.
    EXPECT_TRUE(dialogs_.SaveDialogs().empty());
}

TEST_F(WindowTest, SaveAsProposesTheFileNameFromYearAndFacility) {
    // Characters that are not allowed in file names become underscores one by one, so Nord/Süd
    // gives Nord_Süd; umlauts stay.
    const struct {
        const char* beobachtungsjahr;
        const char* objektname;
        const char* proposal;
    } cases[] = {
        {"2004", "Nord/Süd", "J_2004_WVA_Nord_Süd"},
        {"", "", "J_####_WVA_####"},
        {"2004", "", "J_2004_WVA_####"},
        {"", R"(a\b:c*d?e"f<g>h|i)", "J_####_WVA_a_b_c_d_e_f_g_h_i"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proposal);
        kopf().beobachtungsjahr()->setText(QString::fromUtf8(c.beobachtungsjahr));
        kopf().objektname()->setText(QString::fromUtf8(c.objektname));
        // Without this, entry 0 would still be the dialog of the first case.
        dialogs_.ClearRecords();
        // An empty path cancels the dialog, so the report stays unnamed for the next case.
        dialogs_.AnswerSave(QString());
        Press(Qt::Key_F5);
        ASSERT_EQ(dialogs_.SaveDialogs().size(), 1u);
        EXPECT_EQ(dialogs_.SaveDialogs()[0].proposal, QString::fromUtf8(c.proposal));
        EXPECT_EQ(dialogs_.SaveDialogs()[0].title, Message(105));
    }
    EXPECT_EQ(Title(), ProgramTitle());
    EXPECT_TRUE(FolderEntries().isEmpty());

    // A report that has a name keeps it.
    dialogs_.AnswerYesNoCancel(Answer::No);
    const QString path = Write(QStringLiteral("bericht.quant"), ReportText(kFilledKopf));
    // The fields filled in the loop are unsaved changes; the No queued above lets the file replace
    // them.
    OpenWithF3(path);
    dialogs_.ClearRecords();
    dialogs_.AnswerSave(QString());
    Press(Qt::Key_F5);
    ASSERT_EQ(dialogs_.SaveDialogs().size(), 1u);
    // The proposal is the full path of the open file, not a name built from year and facility.
    EXPECT_EQ(dialogs_.SaveDialogs()[0].proposal, path);
}

TEST_F(WindowTest, TemplateIsNeverWrittenOnlySavedUnderANewName) {
    const QString vorlage = Write(QStringLiteral("vorlage.quantv"), ReportText(kFilledKopf));
    // Taken before any save, so that the template can be compared byte for byte after a cancelled
    // and after a completed one.
    const QByteArray original = ReadBytes(vorlage);
    OpenWithF3(vorlage);
    // Qt separates the entries of a file filter by two semicolons.
    EXPECT_EQ(dialogs_.OpenFilters(),
              QStringList{QStringLiteral("Reverideveve Messdaten (*.quant *.quantv);;"
                                         "Reverideveve Messdaten - Vorlagen (*.quantv);;"
                                         "Alle Dateien (*)")});
    EXPECT_EQ(Title(), TitleWithFile(ProgramTitle(), vorlage));
    EXPECT_EQ(Shown(), kFilledHeader);

    // F4 asks for the report's name at once, beside the template.
    dialogs_.AnswerSave(QString());
    Press(Qt::Key_F4);
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
    ASSERT_EQ(dialogs_.SaveDialogs().size(), 1u);
    // The name is built from the header, year 2004 and facility Nord, in the template's folder;
    // the template's own name is not offered.
    EXPECT_EQ(dialogs_.SaveDialogs()[0].proposal, PathOf(QStringLiteral("J_2004_WVA_Nord")));
    EXPECT_EQ(ReadBytes(vorlage), original);

    dialogs_.ClearRecords();
    // The extension is checked after the dialog has returned the path. The refusal must leave no
    // file and must not move the title to the new name.
    const QString interfaceFile = PathOf(QStringLiteral("x.WVE"));
    dialogs_.AnswerSave(interfaceFile);
    Press(Qt::Key_F5);
    ASSERT_EQ(dialogs_.SaveDialogs().size(), 1u);
    EXPECT_EQ(dialogs_.SaveDialogs()[0].proposal, PathOf(QStringLiteral("J_2004_WVA_Nord")));
    EXPECT_EQ(dialogs_.Messages(),
              QStringList{QStringLiteral("Die Dateiendung \"WVE\" ist ungültig.")});
    EXPECT_FALSE(QFile::exists(interfaceFile));
    EXPECT_EQ(Title(), TitleWithFile(ProgramTitle(), vorlage));

    dialogs_.ClearRecords();
    const QString kopie = PathOf(QStringLiteral("kopie.quant"));
    dialogs_.AnswerSave(kopie);
    Press(Qt::Key_F5);
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
    EXPECT_EQ(SavedKopf(kopie).at("objektname"), "Nord");
    // After a successful save the window belongs to the copy, so a later F4 goes there and not to
    // the template.
    EXPECT_EQ(Title(), TitleWithFile(ProgramTitle(), kopie));
    EXPECT_EQ(ReadBytes(vorlage), original);
}

// One file that must be refused. The expected message is a function because it may contain the
// path, which is known once the test runs; lambdas without captures convert to this pointer type.
struct RefusedCase {
    const char* name;
    std::optional<std::string> content; // none: the file does not exist
    QString (*message)(const QString& path);
};

// GoogleTest finds this by the type's namespace and prints the case name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const RefusedCase& refused, std::ostream* out) {
    *out << refused.name;
}

const RefusedCase kRefusedCases[] = {
    {"Missing", std::nullopt,
     [](const QString& path) {
         return Message(224, {ToStd(path)}) + QStringLiteral("\n\n") + NoSuchFileText();
     }},
    {"Malformed", "<quantitative_messdaten AppInfo=\"TAVIR quantitativ\"><kopf>",
     [](const QString& path) {
         return Message(224, {ToStd(path)}) +
                QStringLiteral("\n\nZeile 1, Spalte 59: Die Datei endet mitten im Element <kopf>.");
     }},
    {"InterfaceFile",
     "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
     "<kopf schnittstellenversion=\"1.0\" objektart=\"WVA\" beobachtungsjahr=\"2004\"/>\n",
     [](const QString&) { return QStringLiteral("Das Dateiformat ist ungültig."); }},
    {"NewerVersion", ReportText(kFilledKopf, "1.1"),
     [](const QString&) {
         // 1.1 is the version this case puts into its report, and 1.0.0 the program's own, as in
         // its title.
         return Message(215, {"1.1", "1.0.0", "1.1"});
     }},
    {"NoSchnittstellenversion", ReportText(R"(objektart="WVA" objektname="Nord")"),
     [](const QString&) { return QStringLiteral("Das Attribut <schnittstellenversion> fehlt."); }},
    {"UnknownObjektart", ReportText(R"(schnittstellenversion="1.0" objektart="XYZ")"),
     [](const QString&) {
         return QStringLiteral("Der Wert <XYZ> für das Attribut <objektart> ist ungültig.");
     }},
};

// WindowTest already brings the GoogleTest base class, so the parameter is added with
// WithParamInterface; TestWithParam would bring that base in a second time.
class RefusedFileTest : public WindowTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFileTest, ShowsWhyAndLeavesANewReport) {
    // A good report is shown first, so that the checks can tell a new report from one that was
    // simply kept.
    OpenWithF3(Write(QStringLiteral("gut.quant"), ReportText(kFilledKopf)));
    ASSERT_EQ(Shown(), kFilledHeader);

    const QString path = PathOf(QStringLiteral("abgelehnt.quant"));
    // Without content no file is written, and the path leads nowhere.
    if (GetParam().content) {
        Write(QStringLiteral("abgelehnt.quant"), *GetParam().content);
    }
    OpenWithF3(path);
    EXPECT_EQ(dialogs_.Messages(), QStringList{GetParam().message(path)});
    EXPECT_EQ(Title(), ProgramTitle());
    EXPECT_TRUE(window_->CurrentFilePath().isEmpty());
    EXPECT_EQ(Shown(), kEmptyHeader);

    // Nothing of the refused file reaches the report being edited.
    const xmlNode* kopf = FirstChildElement(data_.Root(), "kopf");
    ASSERT_NE(kopf, nullptr);
    // The document itself is checked as well as the fields: an objektart XYZ or an objektname Nord
    // left over from a refused file would show here.
    EXPECT_EQ(GetAttrText(data_.Root(), "AppVersion"), "1.0.0");
    EXPECT_EQ(GetAttrText(kopf, "schnittstellenversion"), "1.0");
    EXPECT_EQ(GetAttrText(kopf, "objektart"), "WVA");
    EXPECT_EQ(GetAttrText(kopf, "objektname"), "");

    Press(Qt::Key_F2); // an untouched new report: nothing to ask
    EXPECT_TRUE(dialogs_.Questions().empty());
}

// The case names become part of the test names, for which GoogleTest allows letters, digits and
// underscores, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Files, RefusedFileTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, StartWithAFileRefusedBeforeReadingItLeavesANewReport) {
    const QString path = Write(QStringLiteral("start.quant"), ReportText(kFilledKopf));
    Report report;
    ScriptedDialogs dialogs;
    const auto started = MakeWindow(report, dialogs);
    // The folder of the test files is itself forbidden here, so a report that is otherwise valid
    // is refused because of its place.
    started->SetForbiddenFolders({{"/usr"}, ToStd(folder_.path()), {}});
    QSignalSpy shownFiles(started.get(), &C_JahresberichtDlg::shownFileChanged);
    started->Start(path);

    // The signal comes once with an empty path, so a listener learns that the start ended without
    // a file.
    EXPECT_EQ(shownFiles, QList<QVariantList>{{QString()}});
    EXPECT_EQ(dialogs.Messages(), QStringList{Message(210, {ToStd(folder_.path())})});
    EXPECT_EQ(started->windowTitle(), ProgramTitle());
    EXPECT_EQ(ShownHeader(*started), kEmptyHeader);
    EXPECT_EQ(GetAttrText(FirstChildElement(report.Document().Root(), "kopf"), "objektart"), "WVA");
}

TEST_F(WindowTest, ForbiddenFoldersRefuseOpeningAndSavingAndKeepTheReport) {
    const QString gut = Write(QStringLiteral("gut.quant"), ReportText(kFilledKopf));
    // Opened before the folder is forbidden, so that there is a report to keep.
    OpenWithF3(gut);
    const QString folder = folder_.path();
    window_->SetForbiddenFolders({{"/usr"}, ToStd(folder), {}});

    // This report also lacks schnittstellenversion, yet the message is about the folder: the place
    // is checked before the content.
    OpenWithF3(Write(QStringLiteral("anderer.quant"), ReportText(R"(objektart="WVA")")));
    OpenWithF3(QStringLiteral("/bericht.quant"));
    EXPECT_EQ(dialogs_.Messages(),
              (QStringList{Message(210, {ToStd(folder)}),
                           QStringLiteral("Die Datei aus dem Verzeichnis \"/\" darf nicht geladen "
                                          "werden.")}));
    // Unlike a file refused for its content, which leaves a new report, a forbidden folder leaves
    // the open one as it was.
    EXPECT_EQ(Title(), TitleWithFile(ProgramTitle(), gut));
    EXPECT_EQ(Shown(), kFilledHeader);

    dialogs_.ClearRecords();
    const QByteArray original = ReadBytes(gut);
    kopf().betreff()->setText(QStringLiteral("Geändert"));
    const QString kopie = PathOf(QStringLiteral("kopie.quant"));
    dialogs_.AnswerSave(kopie);
    // F5 to a new name and F4 to the open file are refused alike, which gives the same message
    // twice.
    Press(Qt::Key_F5);
    Press(Qt::Key_F4);
    const QString refused = Message(209, {ToStd(folder)});
    EXPECT_EQ(dialogs_.Messages(), (QStringList{refused, refused}));
    EXPECT_EQ(refused, QStringLiteral("Die Datei darf nicht im Verzeichnis \"") + folder +
                           QStringLiteral("\" gespeichert werden."));
    EXPECT_FALSE(QFile::exists(kopie));
    EXPECT_EQ(ReadBytes(gut), original);
    EXPECT_EQ(Title(), TitleWithFile(ProgramTitle(), gut));
    // The unsaved edit survives both refusals, so the user can still save it elsewhere.
    EXPECT_EQ(kopf().betreff()->text(), QStringLiteral("Geändert"));
}

// An installed example opens from the shared data inside a system folder; saving there is refused,
// and "Speichern unter" and the next year's template propose the user's documents folder.
TEST_F(WindowTest, ExampleInSharedDataOpensAndIsSavedElsewhere) {
    const QString system = PathOf(QStringLiteral("usr"));
    const QString shared = system + QStringLiteral("/share");
    ASSERT_TRUE(QDir().mkpath(shared));
    // The folder usr is forbidden, but usr/share inside it is listed in the third field as an
    // exception for opening.
    window_->SetForbiddenFolders({{ToStd(system)}, "/nonexistent-temp", {ToStd(shared)}});
    const QString example =
        Write(QStringLiteral("usr/share/Beispiel.quant"), ReportText(kFilledKopf));
    const QByteArray original = ReadBytes(example);

    OpenWithF3(example);
    EXPECT_EQ(dialogs_.Messages(), QStringList());
    EXPECT_EQ(Title(), TitleWithFile(ProgramTitle(), example));
    EXPECT_EQ(Shown(), kFilledHeader);

    kopf().betreff()->setText(QStringLiteral("Geändert"));
    Press(Qt::Key_F4);
    // The exception does not hold for saving, and the message names the forbidden folder usr
    // rather than the share folder below it.
    EXPECT_EQ(dialogs_.Messages(), QStringList{Message(209, {ToStd(system)})});
    EXPECT_EQ(ReadBytes(example), original);

    // Both dialogs are cancelled, since the test needs just the paths they propose.
    dialogs_.AnswerSave(QString());
    Press(Qt::Key_F5);
    dialogs_.AnswerSave(QString());
    Press(Qt::Key_F5, Qt::ShiftModifier);
    ASSERT_EQ(dialogs_.SaveDialogs().size(), 2u);
    // writableLocation() may name a folder that does not exist, as on a bare test machine; the
    // home folder is expected then.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString userFolder = QDir(documents).exists() ? documents : QDir::homePath();
    // The report keeps its file name and changes folder. For the second dialog the folder alone is
    // compared.
    EXPECT_EQ(dialogs_.SaveDialogs()[0].proposal, userFolder + QStringLiteral("/Beispiel.quant"));
    EXPECT_EQ(QFileInfo(dialogs_.SaveDialogs()[1].proposal).path(), userFolder);
    EXPECT_EQ(Title(), TitleWithFile(ProgramTitle(), example));
}

// Saving over a folder or a pipe is refused as no regular file; nothing else changes.
TEST_F(WindowTest, FailedSaveKeepsTitlePathAndFiles) {
    const QString gut = Write(QStringLiteral("gut.quant"), ReportText(kFilledKopf));
    OpenWithF3(gut);
    const QByteArray original = ReadBytes(gut);
    const QString folder = PathOf(QStringLiteral("ordner.quant"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString pipe = PathOf(QStringLiteral("pipe.quant"));
    // A pipe without a partner would block whoever opens it, so the save has to look at the kind
    // of file before opening the target.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);

    for (const QString& target : {folder, pipe}) {
        SCOPED_TRACE(target.toStdString());
        dialogs_.ClearRecords();
        // The report has unsaved changes in both rounds, so there is something to write when F5 is
        // pressed.
        kopf().betreff()->setText(QStringLiteral("Geändert"));
        dialogs_.AnswerSave(target);
        Press(Qt::Key_F5);
        EXPECT_EQ(dialogs_.Messages(), QStringList{Message(5001, {ToStd(target)}) +
                                                   QStringLiteral("\n\n") + Message(5015)});
        EXPECT_EQ(Title(), TitleWithFile(ProgramTitle(), gut));
        EXPECT_EQ(window_->CurrentFilePath(), gut);
        EXPECT_EQ(ReadBytes(gut), original);
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // lstat() looks at the entry without opening it, and does not follow a link, so a pipe
    // replaced by a file would be noticed.
    struct stat status {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    // No half-written file is left behind (the listing leaves out the pipe).
    EXPECT_EQ(FolderEntries(),
              (QStringList{QStringLiteral("gut.quant"), QStringLiteral("ordner.quant")}));
}

// One answer to the question whether to save before F2 clears the report. Without saveAs no save
// dialog is prepared; replaced tells whether the new report may take the place of the changed one.
struct DiscardCase {
    const char* name;
    Answer answer;
    std::optional<const char*> saveAs; // the answer of the save dialog; "" cancels it
    bool replaced;
    const char* refusal; // the message of a refused save
};

void PrintTo(const DiscardCase& discard, std::ostream* out) {
    *out << discard.name;
}

// The report is replaced after No and after a save that succeeded. A cancelled or refused save
// counts like Cancel, otherwise the changes would be lost.
const DiscardCase kDiscardCases[] = {
    {"Cancel", Answer::Cancel, std::nullopt, false, nullptr},
    {"No", Answer::No, std::nullopt, true, nullptr},
    {"YesSaves", Answer::Yes, "bericht.quant", true, nullptr},
    {"YesSaveDialogCancelled", Answer::Yes, "", false, nullptr},
    {"YesSaveRefused", Answer::Yes, "bericht.wve", false, "Die Dateiendung \"wve\" ist ungültig."},
};

class DiscardChangesTest : public WindowTest, public ::testing::WithParamInterface<DiscardCase> {};

TEST_P(DiscardChangesTest, NeuAsksToSaveAChangedReport) {
    const DiscardCase& c = GetParam();
    const QString edited = QStringLiteral("Geändert");
    kopf().betreff()->setText(edited);
    dialogs_.AnswerYesNoCancel(c.answer);
    // The first star unwraps the optional, the second reads the first character, so "" gives an
    // empty path, which cancels the dialog.
    const QString savePath =
        c.saveAs && **c.saveAs ? PathOf(QString::fromUtf8(*c.saveAs)) : QString();
    if (c.saveAs) {
        dialogs_.AnswerSave(savePath);
    }
    Press(Qt::Key_F2);

    ASSERT_EQ(dialogs_.QuestionTexts(), QStringList{Message(5000)});
    EXPECT_EQ(Message(5000), QStringLiteral("Der Jahresbericht wurde geändert. Möchten Sie die "
                                            "Änderungen speichern?"));
    EXPECT_EQ(kopf().betreff()->text(), c.replaced ? QString() : edited);
    // The title shows no file in any case, even after a successful save, because the new report
    // that follows has no path yet.
    EXPECT_EQ(Title(), ProgramTitle());
    EXPECT_EQ(dialogs_.Messages(),
              c.refusal ? QStringList{QString::fromUtf8(c.refusal)} : QStringList{});
    // Only YesSaves comes through here: after No the path is empty, and in the other cases nothing
    // is replaced. Those four must leave the folder empty.
    if (c.replaced && !savePath.isEmpty()) {
        EXPECT_EQ(SavedKopf(savePath).at("betreff"), ToStd(edited));
    } else {
        EXPECT_TRUE(FolderEntries().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, DiscardChangesTest, ::testing::ValuesIn(kDiscardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, EveryWayOfReplacingTheReportAsksFirst) {
    const QString other = Write(QStringLiteral("anderer.quant"), ReportText(kFilledKopf));
    const QString edited = QStringLiteral("Geändert");
    kopf().betreff()->setText(edited);
    const struct {
        const char* name;
        std::function<void()> trigger;
    } triggers[] = {
        {"F2", [&] { Press(Qt::Key_F2); }},
        {"F3", [&] { Press(Qt::Key_F3); }},
        {"drop", [&] { EXPECT_TRUE(DragAndDrop(*window_, {QUrl::fromLocalFile(other)})); }},
    };
    for (const auto& t : triggers) {
        SCOPED_TRACE(t.name);
        dialogs_.ClearRecords();
        // Cancel keeps the edit, so the next trigger finds the same changed report and has to ask
        // again.
        dialogs_.AnswerYesNoCancel(Answer::Cancel);
        t.trigger();
        EXPECT_EQ(dialogs_.QuestionTexts(), QStringList{Message(5000)});
        // With F3 the question comes before the choice of a file, so a cancelled question must not
        // open the file dialog.
        EXPECT_TRUE(dialogs_.OpenFilters().isEmpty());
        EXPECT_EQ(kopf().betreff()->text(), edited);
        EXPECT_EQ(Title(), ProgramTitle());
    }
}

TEST_F(WindowTest, NothingIsAskedWithoutChanges) {
    Press(Qt::Key_F2);
    // Opening selects the first row for an unknown code; that is no change of the user's.
    OpenWithF3(
        Write(QStringLiteral("codes.quant"),
              ReportText(R"(schnittstellenversion="1.0" objektart="WVA" auftraggeber="Q")")));
    // The list now shows "Behörde" while the file says Q. Comparing the fields with the file would
    // therefore report a change; the state just after opening has to count.
    Press(Qt::Key_F2);
    // Typing and taking it back again is no change either.
    kopf().betreff()->setText(QStringLiteral("Entwurf"));
    kopf().betreff()->clear();
    Press(Qt::Key_F2);
    // Nor is a report that has just been saved.
    kopf().objektname()->setText(QStringLiteral("Nord"));
    dialogs_.AnswerSave(PathOf(QStringLiteral("bericht.quant")));
    Press(Qt::Key_F4);
    // Opening the file again replaces the report that was just saved, which would ask if the save
    // had left it marked as changed.
    OpenWithF3(PathOf(QStringLiteral("bericht.quant")));
    // The records are not cleared in this test, so this covers all the steps above.
    EXPECT_TRUE(dialogs_.Questions().empty());
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
    EXPECT_EQ(kopf().objektname()->text(), QStringLiteral("Nord"));
}

// One way through closing the window. An empty optional means that no answer is queued for that
// question; asked holds the message numbers of the questions in their expected order.
struct CloseCase {
    const char* name;
    bool changed;
    std::optional<Answer> saveChanges;
    const char* saveAs;
    std::optional<bool> quit;
    std::vector<int> asked;
    bool closes;
};

void PrintTo(const CloseCase& close, std::ostream* out) {
    *out << close.name;
}

// 5000 asks about the changes and 225 whether to quit. ChangedCancel ends at 5000 without reaching
// 225, while in ChangedSavedThenNo the report is saved and the window stays open all the same.
const CloseCase kCloseCases[] = {
    {"UnchangedNo", false, std::nullopt, nullptr, false, {225}, false},
    {"UnchangedYes", false, std::nullopt, nullptr, true, {225}, true},
    {"ChangedCancel", true, Answer::Cancel, nullptr, std::nullopt, {5000}, false},
    {"ChangedDiscardedThenYes", true, Answer::No, nullptr, true, {5000, 225}, true},
    {"ChangedSavedThenNo", true, Answer::Yes, "bericht.quant", false, {5000, 225}, false},
};

class CloseTest : public WindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, AsksAboutChangesThenWhetherToQuit) {
    const CloseCase& c = GetParam();
    if (c.changed) {
        kopf().betreff()->setText(QStringLiteral("Geändert"));
    }
    if (c.saveChanges) {
        dialogs_.AnswerYesNoCancel(*c.saveChanges);
    }
    if (c.saveAs) {
        dialogs_.AnswerSave(PathOf(QString::fromUtf8(c.saveAs)));
    }
    if (c.quit) {
        dialogs_.AnswerYesNo(*c.quit);
    }
    // close() returns false when the window ignores the close event, so both the return value and
    // the visibility follow the answers.
    EXPECT_EQ(window_->close(), c.closes);
    EXPECT_EQ(window_->isVisible(), !c.closes);

    QStringList expected;
    for (const int number : c.asked) {
        expected << Message(number);
    }
    EXPECT_EQ(dialogs_.QuestionTexts(), expected);
    for (const auto& question : dialogs_.Questions()) {
        // The question about quitting offers no Cancel and does not preselect Yes, so a careless
        // Enter does not end the program.
        if (question.text == Message(225)) {
            EXPECT_EQ(question.text, QStringLiteral("Möchten Sie das Programm beenden?"));
            EXPECT_FALSE(question.withCancel);
            EXPECT_FALSE(question.yesIsDefault);
        }
    }
    // The file must hold the edit although the user decided not to quit afterwards.
    if (c.saveAs) {
        EXPECT_EQ(SavedKopf(PathOf(QString::fromUtf8(c.saveAs))).at("betreff"), "Geändert");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseTest, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, DroppingOneFileOpensItAndSeveralFilesNothing) {
    const QString first = Write(QStringLiteral("erster.quant"), ReportText(kFilledKopf));
    const QString second = Write(QStringLiteral("zweiter.quant"), ReportText(kFilledKopf));

    // The drop itself is accepted even with two files, so that the window can say why it opens
    // neither.
    EXPECT_TRUE(DragAndDrop(*window_, {QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)}));
    EXPECT_EQ(dialogs_.Messages(),
              QStringList{QStringLiteral("Das Programm kann nur eine Datei laden.")});
    EXPECT_EQ(Title(), ProgramTitle());
    EXPECT_EQ(Shown(), kEmptyHeader);

    dialogs_.ClearRecords();
    EXPECT_TRUE(DragAndDrop(*window_, {QUrl::fromLocalFile(first)}));
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
    EXPECT_EQ(Title(), TitleWithFile(ProgramTitle(), first));
    EXPECT_EQ(Shown(), kFilledHeader);

    // A web address is no file the window could open.
    EXPECT_FALSE(DragAndDrop(*window_, {QUrl(QStringLiteral("https://example.org/x.quant"))}));
}

TEST_F(WindowTest, EnterMovesToTheNextFieldAndEscapeNeverCloses) {
    // The expected order of the fields; a field added to the header or moved has to be entered
    // here too.
    const std::vector<QWidget*> order{
        kopf().beobachtungsjahr(), kopf().auftraggeber(), kopf().anlass(), kopf().empfaenger(),
        kopf().objektname(),       kopf().betreiber(),    kopf().betreff()};
    // Key_Return is the main key and Key_Enter the one on the number pad; Qt reports them
    // separately.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        kopf().FocusFirstField();
        QApplication::processEvents();
        for (std::size_t i = 1; i < order.size(); ++i) {
            SCOPED_TRACE(i);
            // Stops at the first wrong field, since the presses that follow would start from the
            // wrong place.
            ASSERT_EQ(QApplication::focusWidget(), order[i - 1]);
            Press(key);
        }
        // Seven fields need six presses, after which the focus stands in the last one.
        EXPECT_EQ(QApplication::focusWidget(), order.back());
    }

    for (QWidget* field : order) {
        field->setFocus();
        Press(Qt::Key_Escape);
    }
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(dialogs_.Questions().empty());
}

TEST_F(WindowTest, TypingStopsAtTheLengthOfEachHeaderField) {
    // field receives the focus and edit holds the text. They differ for empfaenger, an editable
    // combo box whose line edit has the limit.
    const struct {
        const char* name;
        QWidget* field;
        QLineEdit* edit;
        int length;
    } fields[] = {
        {"beobachtungsjahr", kopf().beobachtungsjahr(), kopf().beobachtungsjahr(), 4},
        {"empfaenger", kopf().empfaenger(), kopf().empfaenger()->lineEdit(), 62},
        {"objektname", kopf().objektname(), kopf().objektname(), 50},
        {"betreiber", kopf().betreiber(), kopf().betreiber(), 62},
        {"betreff", kopf().betreff(), kopf().betreff(), 50},
    };
    // 70 characters exceed the largest limit, 62, and digits are accepted by the year field as
    // well.
    const QString typed(70, QLatin1Char('7'));
    for (const auto& f : fields) {
        SCOPED_TRACE(f.name);
        f.field->setFocus();
        TypeText(*window_, typed);
        // For the year the first four characters remain, 7777; what is typed beyond the limit is
        // dropped and does not replace earlier text.
        EXPECT_EQ(f.edit->text(), typed.left(f.length));
    }

    // The year takes digits only.
    kopf().beobachtungsjahr()->clear();
    kopf().beobachtungsjahr()->setFocus();
    // The letter, the hyphen and the space are skipped one by one, which leaves 2, 0, 0 and 4.
    TypeText(*window_, QStringLiteral("2a0-0 4"));
    EXPECT_EQ(kopf().beobachtungsjahr()->text(), QStringLiteral("2004"));
}

// The limits hold for typing; what a file brings along is shown and saved whole, so that opening
// and saving a report never cuts off part of a name without the user noticing.
TEST_F(WindowTest, OpenedTextsLongerThanTheTypingLimitsSurviveOpenAndSave) {
    // The four texts have 77, 61, 71 and 64 characters against typing limits of 62, 50, 62 and 50.
    // QLineEdit's own maximum length would not do here, as it also cuts text set by code.
    const std::string empfaenger = "Untere Wasserbehörde des Landkreises " + std::string(40, 'E');
    const std::string objektname = "Wasserwerk " + std::string(50, 'N');
    const std::string betreiber = "Stadtwerke " + std::string(60, 'B');
    const std::string betreff = "Jahresbericht " + std::string(50, 'T');
    const QString path =
        Write(QStringLiteral("lang.quant"),
              ReportText(R"(schnittstellenversion="1.0" objektart="WVA" )"
                         R"(empfaenger=")" +
                         empfaenger + R"(" objektname=")" + objektname + R"(" betreiber=")" +
                         betreiber + R"(" betreff=")" + betreff + R"(")"));
    OpenWithF3(path);
    EXPECT_EQ(kopf().empfaenger()->currentText(), ToQt(empfaenger));
    EXPECT_EQ(kopf().objektname()->text(), ToQt(objektname));
    EXPECT_EQ(kopf().betreiber()->text(), ToQt(betreiber));
    EXPECT_EQ(kopf().betreff()->text(), ToQt(betreff));

    // No field is edited before saving, so a difference in the file could come only from opening
    // or saving.
    Press(Qt::Key_F4);
    const Attributes saved = SavedKopf(path);
    EXPECT_EQ(saved.at("empfaenger"), empfaenger);
    EXPECT_EQ(saved.at("objektname"), objektname);
    EXPECT_EQ(saved.at("betreiber"), betreiber);
    EXPECT_EQ(saved.at("betreff"), betreff);
}

} // namespace
} // namespace tavir
