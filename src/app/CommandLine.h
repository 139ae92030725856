#pragma once

#include <QString>
#include <QStringList>

namespace tavir {

// What the program was started for, read from its arguments.
struct CommandLine {
    enum class Mode {
        New,
        Open,
        Print,
        Version,
        Help,
        UnknownOption,
        UsageError,
        Check,           // --pruefen [--alle] [--hinweise] [--json] DATEI...
        Export,          // --exportieren DATEI --ziel ZIEL [--tageswerte]
        ConvertToReport, // --nach-quant DATEI --ziel ZIEL
        Report,   // --report NAME DATEI --ziel ZIEL [--messstelle KENNZAHL] [--seitenumbruch]
        Template, // --vorlage DATEI --ziel ZIEL.quantv
        Overview  // --uebersicht DATEI... --ziel ZIEL.csv|ZIEL.xlsx
    };
    Mode mode = Mode::New;
    QString fileName;              // first argument that is no option; empty when none
    QStringList files;             // every argument that is no option
    QString target;                // the file after --ziel
    bool dailyValues = false;      // --tageswerte
    bool allFindings = false;      // --alle
    bool hints = false;            // --hinweise
    bool json = false;             // --json
    QString reportName;            // the NAME after --report
    QString station;               // the KENNZAHL after --messstelle
    bool pageBreak = false;        // --seitenumbruch
    QStringList platformArguments; // the desktop framework's own options, with their values
    QString unknownOption;         // the offending argument of Mode::UnknownOption
    QString usageError;            // the German text of Mode::UsageError
};

// Reads the arguments (without the program name). Options begin with "-"; "--" ends them. The
// desktop framework's own options (-style fusion, -platform xcb, ...) are set apart for it. Of
// the switches the desktop shell may pass, "/p" or "-p" selects print mode; "pt", "dde",
// "Unregister" and "Unregserver" keep a given file from being opened; "Embedding" and
// "Automation" change nothing. Any other argument beginning with "/" is an absolute path. An
// unknown option makes the whole command line unusable. "--version" and "--hilfe" win over
// everything else. The batch commands "--pruefen", "--exportieren", "--nach-quant", "--report",
// "--vorlage" and "--uebersicht" take their files, "--ziel", "--tageswerte", "--alle",
// "--hinweise",
// "--json", "--messstelle" and
// "--seitenumbruch" as the usage text says, and nothing of the window: a batch command without its
// files or target, with a second command, or with a shell switch or a framework option is a usage
// error.
CommandLine ParseCommandLine(const QStringList& arguments);

} // namespace tavir
