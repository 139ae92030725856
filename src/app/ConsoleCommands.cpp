/*
 * Answers the modes that need only a text on the console and returns their exit code; the usage
 * text goes to stdout when asked for and to stderr after an unknown option.
 */
#include "app/ConsoleCommands.h"

#include "app/CommandLine.h"
#include "app/Program.h"

#include <cstdio>

namespace tavir {
namespace {

constexpr int kUsageError = 2;

void Print(std::FILE* stream, const QString& text) {
    // The temporary QByteArray lives until fputs returns, so its pointer stays valid.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

std::optional<int> RunConsoleCommand(const CommandLine& commandLine) {
    switch (commandLine.mode) {
    case CommandLine::Mode::Version:
        Print(stdout, ProgramTitle() + u'\n');
        return 0;
    case CommandLine::Mode::Help:
        Print(stdout, Message(5004));
        return 0;
    case CommandLine::Mode::UnknownOption:
        Print(stderr, Message(5006, {ToStd(commandLine.unknownOption)}) + QStringLiteral("\n\n") +
                          Message(5004));
        return kUsageError;
    default:
        return std::nullopt;
    }
}

} // namespace tavir
