/*
 * Maps the parsed command line to a console action and its exit code. RunConsoleCommand answers
 * version, help and command line errors itself and passes the batch modes to RunBatchCommand,
 * which loads the reference data once and lends it to the chosen command. Failures that a command
 * throws end here as a line on standard error and kExitFailure. A mode that belongs to neither
 * group yields no exit code, which leaves it to the caller.
 */
#include "batch/ConsoleCommands.h"

#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/Startup.h"
#include "batch/BatchCommands.h"
#include "batch/ReportCommand.h"
#include "batch/Uebersicht.h"
#include "document/MessageNumbers.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"

#include <exception>
#include <new>

namespace tavir {
namespace {

int RunBatchCommand(const CommandLine& commandLine) {
    XmlDocument reference;
    // Loaded before the mode is looked at, so a failure here ends every batch command with exit
    // code 1 before it touches a file.
    if (const QString failure = LoadReferenceData(reference); !failure.isEmpty()) {
        PrintToConsole(stderr, failure + u'\n');
        return kExitFailure;
    }
    try {
        switch (commandLine.mode) {
        case CommandLine::Mode::Check:
            return RunCheck(commandLine.files, reference,
                            {.alleBefunde = commandLine.allFindings, .hinweise = commandLine.hints},
                            commandLine.json);
        case CommandLine::Mode::Export:
            return RunExport(commandLine.fileName, commandLine.target, commandLine.dailyValues,
                             reference);
        case CommandLine::Mode::Report:
            // These values go by position, so their order has to follow the first parameter of
            // RunReport.
            return RunReport({commandLine.reportName, commandLine.fileName, commandLine.target,
                              commandLine.station, commandLine.pageBreak},
                             reference);
        case CommandLine::Mode::Template:
            return RunTemplate(commandLine.fileName, commandLine.target, reference);
        case CommandLine::Mode::Overview:
            return RunOverview(commandLine.files, commandLine.target, reference);
        // ConvertToReport arrives here, as the one batch mode without a case of its own. A batch
        // mode added to RunConsoleCommand needs its own case above, or it would run as a
        // conversion.
        default:
            return RunConvertToReport(commandLine.fileName, commandLine.target, reference);
        }
    } catch (const XmlError& error) {
        PrintToConsole(stderr, Message(message::kCommandFailed, {error.what()}) + u'\n');
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so this handler must stand before the
        // general one to give its own text.
        PrintToConsole(stderr, Message(message::kOutOfMemory) + u'\n');
    } catch (const std::exception& error) {
        PrintToConsole(stderr, Message(message::kCommandFailed, {error.what()}) + u'\n');
    }
    return kExitFailure;
}

} // namespace

std::optional<int> RunConsoleCommand(const CommandLine& commandLine) {
    switch (commandLine.mode) {
    case CommandLine::Mode::Version:
        PrintToConsole(stdout, ProgramTitle() + u'\n');
        return kExitSuccess;
    case CommandLine::Mode::Help:
        // Usage that was asked for is a result: standard output and exit code 0. The same text
        // after a wrong option goes to standard error with exit code 2.
        PrintToConsole(stdout, Message(message::kUsage));
        return kExitSuccess;
    case CommandLine::Mode::UnknownOption:
        PrintToConsole(stderr,
                       Message(message::kUnknownOption, {ToStd(commandLine.unknownOption)}) +
                           QStringLiteral("\n\n") + Message(message::kUsage));
        return kExitUsage;
    case CommandLine::Mode::UsageError:
        PrintToConsole(stderr,
                       commandLine.usageError + QStringLiteral("\n\n") + Message(message::kUsage));
        return kExitUsage;
    case CommandLine::Mode::Check:
    case CommandLine::Mode::Export:
    case CommandLine::Mode::ConvertToReport:
    case CommandLine::Mode::Report:
    case CommandLine::Mode::Template:
    case CommandLine::Mode::Overview:
        return RunBatchCommand(commandLine);
    default:
        // Empty is not the same as 0: 0 means a command ran and succeeded, empty that none ran.
        return std::nullopt;
    }
}

} // namespace tavir
