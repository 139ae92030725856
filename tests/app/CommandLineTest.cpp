/*
 * Runs ParseCommandLine over tables of argument lists and compares the returned CommandLine with
 * the expected fields. The first test covers starting the window, with its file, print switch and
 * framework options; the second covers words that are refused; the third covers the batch commands
 * with their files, target and flags. The rows are independent of each other, and one failing row
 * does not stop the rest. Where a row holds several competing words, its expected mode fixes which
 * of them takes precedence.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace tavir {
namespace {

using Mode = CommandLine::Mode;

// Builds the list that ParseCommandLine receives. It holds no program name: the first entry is
// already an argument of the user, so Args({"a.quant"}) opens a.quant.
QStringList Args(std::initializer_list<const char*> texts) {
    QStringList arguments;
    for (const char* text : texts) {
        arguments << QString::fromUtf8(text);
    }
    return arguments;
}

// One row of the window table, filled by position. The row's description is used only to label a
// failure.
struct Case {
    const char* what;
    QStringList arguments;
    Mode mode;
    // An empty text stands for no file. A name can also come with a mode other than Open: "/p
    // a.wve" gives Print and "/pt a.quant" gives New, both with the name filled in.
    const char* fileName;
    // Rows that leave this out expect an empty list, so they also prove that no argument is handed
    // on to the framework by mistake.
    QStringList platformArguments = {};
};

TEST(CommandLineTest, ModeAndFileFollowTheArguments) {
    // The rows fix how words are told apart. "/p" is a switch but "/P" is a path, while
    // "/UNREGSERVER" in capitals is still a switch. In "--platform xcb x.quant -stylesheet=a.qss
    // -reverse" the word xcb belongs to --platform, so x.quant is the file and the other four
    // words are passed on in their order. After "--" even "--version" is a file name.
    const Case cases[] = {
        {"no file", {}, Mode::New, ""},
        {"file", Args({"a.quant"}), Mode::Open, "a.quant"},
        {"two files: the first counts", Args({"a.quant", "b.quant"}), Mode::Open, "a.quant"},
        {"/p file", Args({"/p", "a.wve"}), Mode::Print, "a.wve"},
        {"-p file", Args({"-p", "a.wve"}), Mode::Print, "a.wve"},
        {"file before /p", Args({"a.wve", "/p"}), Mode::Print, "a.wve"},
        {"/p alone", Args({"/p"}), Mode::Print, ""},
        {"/P is a path, not p", Args({"/P", "a.quant"}), Mode::Open, "/P"},
        {"/pt file", Args({"/pt", "a.quant"}), Mode::New, "a.quant"},
        {"-dde file", Args({"-dde", "a.quant"}), Mode::New, "a.quant"},
        {"/Unregister file", Args({"/Unregister", "a.quant"}), Mode::New, "a.quant"},
        {"/UNREGSERVER file", Args({"/UNREGSERVER", "a.quant"}), Mode::New, "a.quant"},
        {"/p wins over /dde", Args({"/dde", "/p", "a.quant"}), Mode::Print, "a.quant"},
        {"/EMBEDDING file", Args({"/EMBEDDING", "a.quant"}), Mode::Open, "a.quant"},
        {"-automation file", Args({"-automation", "a.quant"}), Mode::Open, "a.quant"},
        {"absolute path with a blank", Args({"/home/a b.quant"}), Mode::Open, "/home/a b.quant"},
        {"absolute path in the root folder", Args({"/bericht.quant"}), Mode::Open,
         "/bericht.quant"},
        {"/p with an absolute path", Args({"/p", "/home/a b.wve"}), Mode::Print, "/home/a b.wve"},
        {"-- ends the options", Args({"--", "-x.quant"}), Mode::Open, "-x.quant"},
        {"--version", Args({"--version"}), Mode::Version, ""},
        {"--hilfe after a file", Args({"a.quant", "--hilfe"}), Mode::Help, ""},
        {"--version wins over /p", Args({"/p", "--version"}), Mode::Version, ""},
        {"--version after -- is a file", Args({"--", "--version"}), Mode::Open, "--version"},
        {"framework option with its value", Args({"-style", "fusion", "x.quant"}), Mode::Open,
         "x.quant", Args({"-style", "fusion"})},
        {"framework options with two dashes and =",
         Args({"--platform", "xcb", "x.quant", "-stylesheet=a.qss", "-reverse"}), Mode::Open,
         "x.quant", Args({"--platform", "xcb", "-stylesheet=a.qss", "-reverse"})},
        {"framework option alone", Args({"-style", "fusion"}), Mode::New, "",
         Args({"-style", "fusion"})},
    };
    for (const Case& c : cases) {
        // Adds the row's description to each failure below, since the line number is the same for
        // all rows.
        SCOPED_TRACE(c.what);
        const CommandLine result = ParseCommandLine(c.arguments);
        EXPECT_EQ(result.mode, c.mode);
        // The conversion gives a std::string, so the comparison with the C string goes by content
        // and not by pointer. It also treats a null QString like an empty one.
        EXPECT_EQ(result.fileName.toStdString(), c.fileName);
        EXPECT_EQ(result.platformArguments, c.platformArguments);
    }
}

// A misspelt or future command never starts the editor on the next word.
TEST(CommandLineTest, UnknownOptionsRefuseTheCommandLine) {
    // Each pair holds the arguments and the word that has to be reported. A valid command does not
    // cover for a later word: "--pruefen x.quant -x" reports -x. Names must match exactly:
    // "-reverse" is a framework option, but "-reverse=1" and "-stylex" are unknown. "-P" is
    // refused although "/P" passes as a path, because a leading slash can begin a file name.
    const std::pair<QStringList, const char*> cases[] = {
        {Args({"--pruefe", "x.quant"}), "--pruefe"},
        {Args({"--pruefen", "x.quant", "-x"}), "-x"},
        {Args({"x.quant", "-x"}), "-x"},
        {Args({"-P", "x.quant"}), "-P"},
        {Args({"-", "x.quant"}), "-"},
        {Args({"-reverse=1"}), "-reverse=1"},
        {Args({"-stylex", "fusion"}), "-stylex"},
    };
    for (const auto& [arguments, unknown] : cases) {
        SCOPED_TRACE(unknown);
        const CommandLine result = ParseCommandLine(arguments);
        // The result must name the refused word as typed, dashes and any "=1" included, because
        // that word is what the user gets to see.
        EXPECT_EQ(result.mode, Mode::UnknownOption);
        EXPECT_EQ(result.unknownOption.toStdString(), unknown);
    }
}

// One row of the batch table. The fields are filled by position, so a row that sets a late field
// spells out all earlier ones: "check with hints" passes an empty text, false, an empty text,
// false and false before its true. A new field belongs at the end, since a bool put between the
// others would silently shift the values of existing rows.
struct BatchCase {
    const char* what;
    QStringList arguments;
    Mode mode;
    QStringList files = {};
    const char* target = "";
    bool dailyValues = false;
    // Compared for every row, so the rows with a valid command also prove that no error text is
    // left behind.
    const char* usageError = "";
    bool allFindings = false;
    bool json = false;
    bool hints = false;
};

TEST(CommandLineTest, BatchCommandsTakeTheirFilesAndTarget) {
    // Options may stand in any order: "--tageswerte --ziel a.wve --exportieren a.quant" is a
    // complete export. "--ziel" takes the next word whatever it looks like, so "--ziel -x" names
    // the target -x; as the last word it counts as a missing target. A second command or a second
    // "--ziel" is reported as an option that does not fit. "--hilfe" wins even over a command
    // whose file is missing. The error texts are compared in full, so a change of wording has to
    // be made here too.
    const BatchCase cases[] = {
        {"check several files", Args({"--pruefen", "a.quant", "b.quant"}), Mode::Check,
         Args({"a.quant", "b.quant"})},
        {"export with daily values in any order",
         Args({"--tageswerte", "--ziel", "a.wve", "--exportieren", "a.quant"}), Mode::Export,
         Args({"a.quant"}), "a.wve", true},
        {"convert back", Args({"--nach-quant", "a.wve", "--ziel", "a.quant"}),
         Mode::ConvertToReport, Args({"a.wve"}), "a.quant"},
        {"a target that looks like an option", Args({"--nach-quant", "a.wve", "--ziel", "-x"}),
         Mode::ConvertToReport, Args({"a.wve"}), "-x"},
        {"template", Args({"--vorlage", "a.quant", "--ziel", "b.quantv"}), Mode::Template,
         Args({"a.quant"}), "b.quantv"},
        {"overview of several files", Args({"--uebersicht", "a.quant", "b.wve", "--ziel", "u.csv"}),
         Mode::Overview, Args({"a.quant", "b.wve"}), "u.csv"},
        {"overview without target",
         Args({"--uebersicht", "a.quant", "b.quant"}),
         Mode::UsageError,
         {},
         "",
         false,
         "Beim Befehl \"--uebersicht\" fehlt die Zieldatei (--ziel ZIEL)."},
        {"overview of every finding",
         Args({"--uebersicht", "a.quant", "--ziel", "u.csv", "--alle"}),
         Mode::UsageError,
         {},
         "",
         false,
         "Die Option \"--alle\" passt nicht zu diesem Aufruf."},
        {"no file",
         Args({"--pruefen"}),
         Mode::UsageError,
         {},
         "",
         false,
         "Beim Befehl \"--pruefen\" fehlt die Datei."},
        {"no target",
         Args({"--exportieren", "a.quant", "--ziel"}),
         Mode::UsageError,
         {},
         "",
         false,
         "Beim Befehl \"--exportieren\" fehlt die Zieldatei (--ziel ZIEL)."},
        {"two files to export",
         Args({"--exportieren", "a.quant", "b.quant", "--ziel", "a.wve"}),
         Mode::UsageError,
         {},
         "",
         false,
         "Der Befehl \"--exportieren\" nimmt nur eine Datei."},
        {"two commands",
         Args({"--pruefen", "a.quant", "--nach-quant"}),
         Mode::UsageError,
         {},
         "",
         false,
         "Die Option \"--nach-quant\" passt nicht zu diesem Aufruf."},
        {"two targets",
         Args({"--exportieren", "a", "--ziel", "b", "--ziel", "c"}),
         Mode::UsageError,
         {},
         "",
         false,
         "Die Option \"--ziel\" passt nicht zu diesem Aufruf."},
        {"a target for the check",
         Args({"--pruefen", "a.quant", "--ziel", "b"}),
         Mode::UsageError,
         {},
         "",
         false,
         "Die Option \"--ziel\" passt nicht zu diesem Aufruf."},
        {"daily values when converting",
         Args({"--nach-quant", "a", "--ziel", "b", "--tageswerte"}),
         Mode::UsageError,
         {},
         "",
         false,
         "Die Option \"--tageswerte\" passt nicht zu diesem Aufruf."},
        {"daily values without a command",
         Args({"--tageswerte", "a.quant"}),
         Mode::UsageError,
         {},
         "",
         false,
         "Die Option \"--tageswerte\" passt nicht zu diesem Aufruf."},
        {"a window option",
         Args({"--pruefen", "a.quant", "-style", "fusion"}),
         Mode::UsageError,
         {},
         "",
         false,
         "Die Option \"-style\" passt nicht zu diesem Aufruf."},
        {"the print switch",
         Args({"/p", "--pruefen", "a.quant"}),
         Mode::UsageError,
         {},
         "",
         false,
         "Die Option \"/p\" passt nicht zu diesem Aufruf."},
        {"check every finding as JSON", Args({"--json", "--pruefen", "a.quant", "--alle"}),
         Mode::Check, Args({"a.quant"}), "", false, "", true, true},
        {"check with hints", Args({"--pruefen", "a.quant", "--hinweise"}), Mode::Check,
         Args({"a.quant"}), "", false, "", false, false, true},
        {"hints when converting",
         Args({"--nach-quant", "a", "--ziel", "b", "--hinweise"}),
         Mode::UsageError,
         {},
         "",
         false,
         "Die Option \"--hinweise\" passt nicht zu diesem Aufruf."},
        {"JSON when exporting",
         Args({"--exportieren", "a", "--ziel", "b", "--json"}),
         Mode::UsageError,
         {},
         "",
         false,
         "Die Option \"--json\" passt nicht zu diesem Aufruf."},
        {"all findings without a command",
         Args({"--alle", "a.quant"}),
         Mode::UsageError,
         {},
         "",
         false,
         "Die Option \"--alle\" passt nicht zu diesem Aufruf."},
        {"--hilfe still wins", Args({"--pruefen", "--hilfe"}), Mode::Help},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        const CommandLine result = ParseCommandLine(c.arguments);
        EXPECT_EQ(result.mode, c.mode);
        EXPECT_EQ(result.usageError.toStdString(), c.usageError);
        // After a usage error the remaining fields carry no promise and are not compared. The
        // empty values in those rows are there only to reach the error text by position.
        if (result.mode != Mode::UsageError) {
            EXPECT_EQ(result.files, c.files);
            EXPECT_EQ(result.target.toStdString(), c.target);
            EXPECT_EQ(result.dailyValues, c.dailyValues);
            EXPECT_EQ(result.allFindings, c.allFindings);
            EXPECT_EQ(result.json, c.json);
            EXPECT_EQ(result.hints, c.hints);
        }
    }
}

} // namespace
} // namespace tavir
