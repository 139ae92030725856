#pragma once

#include <QString>
#include <QStringList>

namespace tavir {

// What the program was started for, read from its arguments.
struct CommandLine {
    enum class Mode { New, Open, Print, Version, Help, UnknownOption };
    Mode mode = Mode::New;
    QString fileName;              // first argument that is no option; empty when none
    QStringList platformArguments; // the desktop framework's own options, with their values
    QString unknownOption;         // the offending argument of Mode::UnknownOption
};

// Reads the arguments (without the program name). Options begin with "-"; "--" ends them. The
// desktop framework's own options (-style fusion, -platform xcb, ...) are set apart for it. Of
// the switches the desktop shell may pass, "/p" or "-p" selects print mode; "pt", "dde",
// "Unregister" and "Unregserver" keep a given file from being opened; "Embedding" and
// "Automation" change nothing. Any other argument beginning with "/" is an absolute path. An
// unknown option makes the whole command line unusable. "--version" and "--hilfe" win over
// everything else.
CommandLine ParseCommandLine(const QStringList& arguments);

} // namespace tavir
