#pragma once

#include <optional>

namespace tavir {

struct CommandLine;

// Runs a command that needs no window (version, usage, a refused command line) without any
// desktop: prints to the console and gives the exit code. Nothing for the window commands.
std::optional<int> RunConsoleCommand(const CommandLine& commandLine);

} // namespace tavir
