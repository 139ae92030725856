#pragma once

#include <optional>

namespace tavir {

struct CommandLine;

// Exit codes of the commands that run on the console.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1; // findings, or the command could not be carried out
constexpr int kExitUsage = 2;   // the command line is wrong

// Runs a command that needs no window (version, usage, a refused command line, the batch
// commands) without any desktop: prints to the console and gives the exit code. Nothing for the
// window commands.
std::optional<int> RunConsoleCommand(const CommandLine& commandLine);

} // namespace tavir
