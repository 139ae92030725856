#pragma once

#include <QString>
#include <QStringList>

namespace tavir {

// What the program was started for, read from its arguments.
struct CommandLine {
    enum class Mode { New, Open, Print, Version, Help };
    Mode mode = Mode::New;
    QString fileName; // first non-switch argument; empty when none
};

// Reads the arguments (without the program name). A switch begins with "-" or with "/"; a "/"
// argument that holds a further "/" is an absolute path, not a switch. "p" selects print mode;
// "pt", "dde", "Unregister" and "Unregserver" keep a given file from being opened; all other
// switches are ignored. "--version" and "--hilfe" win over everything else.
CommandLine ParseCommandLine(const QStringList& arguments);

} // namespace tavir
