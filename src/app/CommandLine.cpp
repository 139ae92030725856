/*
 * Turns the argument list into one CommandLine value, whose mode says what is to run or why the
 * arguments are refused. ParseCommandLine first looks for the two options that win over the rest,
 * then walks the arguments once, filling the result and a few local flags; the tables of batch
 * commands, shell switches and framework options decide what an argument is. Rules that depend on
 * the whole line wait until the walk is over: CompleteBatchCommand applies them when a batch
 * command was seen, and the end of ParseCommandLine does so otherwise.
 */
#include "app/CommandLine.h"

#include "app/Program.h"
#include "document/MessageNumbers.h"

#include <algorithm>
#include <iterator>

namespace tavir {
namespace {

// The options the desktop framework reads itself; those that take a value take the next
// argument, or one given after "=".
struct PlatformOption {
    // Without dashes: ParseCommandLine strips one or two before the lookup.
    QStringView name;
    // Also decides whether "=" is allowed: "-reverse=1" is refused as unknown, because reverse
    // takes no value.
    bool takesValue;
};
constexpr PlatformOption platformOptions[] = {
    {u"platform", true},        {u"platformpluginpath", true},
    {u"platformtheme", true},   {u"plugin", true},
    {u"qwindowgeometry", true}, {u"qwindowicon", true},
    {u"qwindowtitle", true},    {u"session", true},
    {u"display", true},         {u"geometry", true},
    {u"style", true},           {u"stylesheet", true},
    {u"reverse", false},        {u"widgetcount", false},
    {u"nograb", false},         {u"dograb", false},
    {u"qmljsdebugger", true},
};

const PlatformOption* FindPlatformOption(QStringView name) {
    const auto found =
        std::find_if(std::begin(platformOptions), std::end(platformOptions),
                     [name](const PlatformOption& option) { return option.name == name; });
    return found == std::end(platformOptions) ? nullptr : found;
}

// The switches of the desktop shell, which may come with "/" as well as with "-".
enum class ShellSwitch { None, Print, SuppressOpen, NoEffect };

// Expects the name without its "/" or dashes. The short names are case-sensitive, the long ones
// are not: "-P" ends as an unknown option and "/P" as a file, while "/embedding" is still
// recognised.
ShellSwitch FindShellSwitch(QStringView name) {
    if (name == u"p") {
        return ShellSwitch::Print;
    }
    if (name == u"pt" || name == u"dde" || name.compare(u"Unregister", Qt::CaseInsensitive) == 0 ||
        name.compare(u"Unregserver", Qt::CaseInsensitive) == 0) {
        return ShellSwitch::SuppressOpen;
    }
    if (name.compare(u"Embedding", Qt::CaseInsensitive) == 0 ||
        name.compare(u"Automation", Qt::CaseInsensitive) == 0) {
        return ShellSwitch::NoEffect;
    }
    return ShellSwitch::None;
}

struct BatchCommand {
    // With its dashes, since it is compared with the whole argument; "-report" is therefore no
    // batch command.
    QStringView name;
    CommandLine::Mode mode;
};
constexpr BatchCommand batchCommands[] = {
    {u"--pruefen", CommandLine::Mode::Check},
    {u"--exportieren", CommandLine::Mode::Export},
    {u"--nach-quant", CommandLine::Mode::ConvertToReport},
    {u"--report", CommandLine::Mode::Report},
    {u"--vorlage", CommandLine::Mode::Template},
    {u"--uebersicht", CommandLine::Mode::Overview},
};

const BatchCommand* FindBatchCommand(QStringView argument) {
    const auto found =
        std::find_if(std::begin(batchCommands), std::end(batchCommands),
                     [argument](const BatchCommand& command) { return command.name == argument; });
    return found == std::end(batchCommands) ? nullptr : found;
}

// Starts from a fresh CommandLine, so files, target and flags read so far do not reach the caller
// along with the error.
CommandLine UsageError(const QString& text) {
    CommandLine result;
    result.mode = CommandLine::Mode::UsageError;
    result.usageError = text;
    return result;
}

// The first option that only the check takes, or nullptr.
const char* CheckOption(const CommandLine& result) {
    // The order is fixed here, not taken from the command line: "--json --alle" yields "--alle".
    return result.allFindings ? "--alle"
           : result.hints     ? "--hinweise"
           : result.json      ? "--json"
                              : nullptr;
}

// The first option that only --report takes, or nullptr.
const char* ReportOption(const CommandLine& result) {
    return !result.station.isEmpty() ? "--messstelle"
           : result.pageBreak        ? "--seitenumbruch"
                                     : nullptr;
}

// What a batch command needs, or the usage error it makes.
CommandLine CompleteBatchCommand(const BatchCommand& command, CommandLine result, bool targetGiven,
                                 const QString& windowOption) {
    // The checks run from top to bottom and the first that fails gives the message, so their order
    // decides which of several mistakes the user is told about.
    const std::string name = ToStd(command.name.toString());
    if (!windowOption.isEmpty()) {
        return UsageError(Message(message::kOptionMisplaced, {ToStd(windowOption)}));
    }
    const bool report = command.mode == CommandLine::Mode::Report;
    if (report && result.reportName.isEmpty()) {
        return UsageError(Message(message::kReportNameMissing));
    }
    // With "--report a.quant --ziel b" the command has taken a.quant as the report's name, so no
    // file is left and the error comes from here.
    if (result.files.isEmpty()) {
        return UsageError(Message(message::kFileMissing, {name}));
    }
    const bool check = command.mode == CommandLine::Mode::Check;
    if (!check && command.mode != CommandLine::Mode::Overview && result.files.size() > 1) {
        return UsageError(Message(message::kOneFileOnly, {name}));
    }
    // Also reached when "--ziel" was the last argument: targetGiven is then true but target is
    // still empty.
    if (!check && result.target.isEmpty()) {
        return UsageError(Message(message::kTargetMissing, {name}));
    }
    if (check && targetGiven) {
        return UsageError(Message(message::kOptionMisplaced, {"--ziel"}));
    }
    if (command.mode != CommandLine::Mode::Export && result.dailyValues) {
        return UsageError(Message(message::kOptionMisplaced, {"--tageswerte"}));
    }
    if (const char* option = CheckOption(result); !check && option) {
        return UsageError(Message(message::kOptionMisplaced, {option}));
    }
    if (const char* option = ReportOption(result); !report && option) {
        return UsageError(Message(message::kOptionMisplaced, {option}));
    }
    // Set only once every check has passed; until then the mode is still the default New.
    result.mode = command.mode;
    return result;
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    CommandLine result;
    // A separate pass, so that a mistake earlier on the line cannot return first. It does not tell
    // values from options: "--ziel --version" selects Version too.
    for (const QString& argument : arguments) {
        if (argument == u"--") {
            break;
        }
        if (argument == u"--version") {
            result.mode = CommandLine::Mode::Version;
            return result;
        }
        if (argument == u"--hilfe") {
            result.mode = CommandLine::Mode::Help;
            return result;
        }
    }

    bool print = false;
    bool suppressOpen = false;
    bool optionsEnded = false;
    const BatchCommand* batch = nullptr;
    bool targetGiven = false;
    QString windowOption; // the first option that only the window takes
    auto takeFile = [&result](const QString& argument) {
        // An empty argument goes into files but leaves fileName open for the next one.
        if (result.fileName.isEmpty()) {
            result.fileName = argument;
        }
        result.files << argument;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        const bool dashed = argument.startsWith(u'-');
        if (optionsEnded || !(dashed || argument.startsWith(u'/'))) {
            takeFile(argument);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        if (const BatchCommand* command = FindBatchCommand(argument)) {
            // Both pointers lead into batchCommands, so comparing them tells whether it is the
            // same command; repeating it is accepted.
            if (batch && batch != command) {
                return UsageError(Message(message::kOptionMisplaced, {ToStd(argument)}));
            }
            batch = command;
            // The report's name comes right after the command.
            if (command->mode == CommandLine::Mode::Report && i + 1 < arguments.size()) {
                // Taken whatever it looks like, even with a leading dash; ++i keeps the loop from
                // reading it again.
                result.reportName = arguments.at(++i);
            }
            continue;
        }
        if (argument == u"--ziel") {
            if (targetGiven) {
                return UsageError(Message(message::kOptionMisplaced, {ToStd(argument)}));
            }
            targetGiven = true;
            if (i + 1 < arguments.size()) {
                result.target = arguments.at(++i);
            }
            continue;
        }
        if (argument == u"--tageswerte") {
            result.dailyValues = true;
            continue;
        }
        if (argument == u"--messstelle") {
            if (i + 1 < arguments.size()) {
                result.station = arguments.at(++i);
            }
            continue;
        }
        if (argument == u"--seitenumbruch") {
            result.pageBreak = true;
            continue;
        }
        if (argument == u"--alle" || argument == u"--hinweise" || argument == u"--json") {
            (argument == u"--alle"       ? result.allFindings
             : argument == u"--hinweise" ? result.hints
                                         : result.json) = true;
            continue;
        }
        // The framework accepts its options with one dash or two.
        QStringView name = QStringView(argument).mid(argument.startsWith(u"--") ? 2 : 1);
        // Must come before the path test below, or "/p" would be taken as a file.
        const ShellSwitch shellSwitch = FindShellSwitch(name);
        if (shellSwitch != ShellSwitch::None) {
            windowOption = windowOption.isEmpty() ? argument : windowOption;
            print = print || shellSwitch == ShellSwitch::Print;
            suppressOpen = suppressOpen || shellSwitch == ShellSwitch::SuppressOpen;
            continue;
        }
        if (!dashed) {
            takeFile(argument); // "/home/anna/bericht.quant"
            continue;
        }
        // For "-style=fusion" equals is 5, so "style" is looked up; the whole argument is kept and
        // the next one is not consumed.
        const qsizetype equals = name.indexOf(u'=');
        const PlatformOption* option = FindPlatformOption(equals < 0 ? name : name.left(equals));
        // Returns at once, before the batch rules are applied, so an unknown option outranks a
        // missing file or target.
        if (!option || (!option->takesValue && equals >= 0)) {
            result.mode = CommandLine::Mode::UnknownOption;
            result.unknownOption = argument;
            return result;
        }
        windowOption = windowOption.isEmpty() ? argument : windowOption;
        result.platformArguments << argument;
        if (option->takesValue && equals < 0 && i + 1 < arguments.size()) {
            result.platformArguments << arguments.at(++i);
        }
    }

    if (batch) {
        return CompleteBatchCommand(*batch, result, targetGiven, windowOption);
    }
    // No batch command was given, so an option that belongs to one is refused instead of being
    // ignored.
    if (targetGiven || result.dailyValues) {
        return UsageError(
            Message(message::kOptionMisplaced, {targetGiven ? "--ziel" : "--tageswerte"}));
    }
    if (const char* option = CheckOption(result) ? CheckOption(result) : ReportOption(result)) {
        return UsageError(Message(message::kOptionMisplaced, {option}));
    }
    // Print outranks SuppressOpen and needs no file here. With "/pt a.quant" the mode stays New,
    // though fileName is still filled.
    if (print) {
        result.mode = CommandLine::Mode::Print;
    } else if (!result.fileName.isEmpty() && !suppressOpen) {
        result.mode = CommandLine::Mode::Open;
    }
    return result;
}

} // namespace tavir
