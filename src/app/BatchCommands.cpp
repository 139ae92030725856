/*
 * Checks, exports and converts report files from the command line and turns each outcome into
 * printed messages and an exit code. Check and export share one path: a report is loaded, accepted
 * and numbered, its empty attributes are dropped in memory, and a C_Pruefung collects the
 * findings, which are printed one per line. Export goes on with the same C_Pruefung object only
 * when that run found nothing. Conversion takes an interface file instead and saves the report
 * made from it. Both writing commands compare source and target before they read anything.
 */
#include "app/BatchCommands.h"

#include "app/ConsoleCommands.h"
#include "app/Program.h"
#include "check/FundortText.h"
#include "check/Pruefung.h"
#include "document/ElementIds.h"
#include "document/FilePolicy.h"
#include "document/ReportFile.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "exchange/InterfaceFile.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace tavir {
namespace {

namespace fs = std::filesystem;

// Numbers of message texts: MessageText fetches one as it stands, Message also fills in arguments.
constexpr int kFileFormatInvalid = 202;
constexpr int kExtensionInvalid = 216;
constexpr int kCheckPassed = 1400;
constexpr int kTargetIsSource = 5114;
constexpr int kNotExported = 5115;
constexpr int kStationsLeftOut = 5116;
constexpr int kInterfaceFileWritten = 5117;
constexpr int kFileWritten = 5118;

// One line per finding, so that a log can be searched line by line: the line breaks of a
// message become single blanks.
std::string OneLine(std::string_view text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            line += text[i];
            continue;
        }
        // Blanks already copied before the break go, so that "a \n\n b" becomes "a b" and not "a
        // b".
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        // A run of breaks and the indentation after them counts as one break; blanks elsewhere in
        // the text stay as they are.
        while (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == ' ')) {
            ++i;
        }
        line += ' ';
    }
    return line;
}

// "DATEI: Ort: Text" or, for a text without a place, "DATEI: Text".
QString FileLine(const QString& file, const std::string& place, std::string_view text) {
    const QString prefix = place.empty() ? file : file + QStringLiteral(": ") + ToQt(place);
    return prefix + QStringLiteral(": ") + ToQt(OneLine(text)) + u'\n';
}

// Reads a report the way the editor opens it: loaded, accepted by the load rules, numbered.
bool LoadReport(const QString& file, XmlDocument& data, std::string& message) {
    if (!LoadXmlFile(data, ToPath(file), message)) {
        return false;
    }
    // An empty text means accepted, so message is empty whenever this function returns true.
    message = AcceptReport(data, ToStd(ProgramVersion()));
    if (!message.empty()) {
        return false;
    }
    RenumberIds(data);
    return true;
}

// Runs the whole check, as "Prüfen (F9)" does but listing every finding instead of the first;
// true when there was none.
bool CheckAndPrint(C_Pruefung& pruefung, const QString& file, const XmlDocument& data,
                   const XmlDocument& reference, std::FILE* stream) {
    // The findings are read from the same object after the run, so this call has to come first.
    const bool passed = pruefung.Pruefe();
    for (const Befund& befund : pruefung.Befunde()) {
        PrintToConsole(stream,
                       FileLine(file, FundortText(data, reference, befund.ort), befund.text));
    }
    return passed;
}

// Shared by check and export, so that both judge a file by the same options.
Pruefoptionen AllFindings() {
    return {.modus = Pruefmodus::AlleBefundeSammeln, .beschriftungDerJahresfelder = true};
}

// Also through a link or another spelling of the same path.
bool SameFile(const QString& a, const QString& b) {
    std::error_code error;
    // Needs existing files: for a target not yet written it reports an error, and the comparison
    // of the resolved paths below decides.
    if (fs::equivalent(ToPath(a), ToPath(b), error)) {
        return true;
    }
    return fs::weakly_canonical(ToPath(a), error) == fs::weakly_canonical(ToPath(b), error);
}

// True means refused, with the message already printed; the caller only has to return its exit
// code.
bool RefuseSourceAsTarget(const QString& file, const QString& target) {
    if (!SameFile(file, target)) {
        return false;
    }
    PrintToConsole(stderr, Message(kTargetIsSource, {ToStd(target)}) + u'\n');
    return true;
}

} // namespace

// A file that fails does not stop the loop, so the files after it are still checked; an empty list
// counts as success. Load errors go to standard output too, among the findings.
int RunCheck(const QStringList& files, const XmlDocument& reference) {
    bool allPassed = true;
    for (const QString& file : files) {
        XmlDocument data;
        std::string message;
        if (!LoadReport(file, data, message)) {
            PrintToConsole(stdout, FileLine(file, {}, message));
            allPassed = false;
            continue;
        }
        RemoveEmptyAttributes(data);
        C_Pruefung pruefung(data, reference, AllFindings());
        if (CheckAndPrint(pruefung, file, data, reference, stdout)) {
            PrintToConsole(stdout, FileLine(file, {}, MessageText(kCheckPassed)));
        } else {
            allPassed = false;
        }
    }
    return allPassed ? kExitSuccess : kExitFailure;
}

int RunExport(const QString& file, const QString& target, bool mitTageswerten,
              const XmlDocument& reference) {
    if (RefuseSourceAsTarget(file, target)) {
        return kExitUsage;
    }
    XmlDocument data;
    std::string message;
    if (!LoadReport(file, data, message)) {
        PrintToConsole(stderr, FileLine(file, {}, message));
        return kExitFailure;
    }
    RemoveEmptyAttributes(data);
    C_Pruefung pruefung(data, reference, AllFindings());
    if (!CheckAndPrint(pruefung, file, data, reference, stderr)) {
        PrintToConsole(stderr, Message(kNotExported, {ToStd(file)}) + u'\n');
        return kExitFailure;
    }
    // Asked only after a passed check. Without measured values nothing is written; where the
    // editor would ask, the stations left out are printed and the export goes on.
    const ExportVorpruefung vorpruefung = pruefung.PruefeExport(mitTageswerten);
    switch (vorpruefung.ergebnis) {
    case ExportVorpruefung::Ergebnis::KeineMesswerte:
        PrintToConsole(stderr, FileLine(file, {}, vorpruefung.text));
        return kExitFailure;
    case ExportVorpruefung::Ergebnis::Nachfragen:
        PrintToConsole(stdout, Message(kStationsLeftOut, {vorpruefung.ohneMesswerte}));
        break;
    case ExportVorpruefung::Ergebnis::Exportieren:
        break;
    }
    ExportInterfaceFile(data, reference, mitTageswerten, ExportTimeText(std::time(nullptr)),
                        ToPath(target));
    PrintToConsole(stdout, Message(kInterfaceFileWritten, {ToStd(target)}) + u'\n');
    return kExitSuccess;
}

int RunConvertToReport(const QString& file, const QString& target, const XmlDocument& reference) {
    if (RefuseSourceAsTarget(file, target)) {
        return kExitUsage;
    }
    // Templates and interface files are never written, as in the editor.
    std::string extension;
    // Tested before the source is loaded, so a wrong target ends with the usage code whatever the
    // source holds.
    if (!CheckSaveExtension(ToStd(target), extension)) {
        PrintToConsole(stderr, Message(kExtensionInvalid, {extension}) + u'\n');
        return kExitUsage;
    }
    XmlDocument interfaceFile;
    std::string message;
    if (!LoadXmlFile(interfaceFile, ToPath(file), message)) {
        PrintToConsole(stderr, FileLine(file, {}, message));
        return kExitFailure;
    }
    if (!IsInterfaceFile(interfaceFile)) {
        PrintToConsole(stderr, FileLine(file, {}, MessageText(kFileFormatInvalid)));
        return kExitFailure;
    }
    XmlDocument report;
    // As with AcceptReport, an empty text means success, and only then is report used.
    message = InterfaceFileToReport(interfaceFile, reference, ToStd(ProgramVersion()), report);
    if (!message.empty()) {
        PrintToConsole(stderr, FileLine(file, {}, message));
        return kExitFailure;
    }
    RemoveEmptyAttributes(report);
    // No C_Pruefung runs on the converted report, so it is saved even if a later check would list
    // findings.
    SaveXmlFile(report, ToPath(target));
    PrintToConsole(stdout, Message(kFileWritten, {ToStd(target)}) + u'\n');
    return kExitSuccess;
}

} // namespace tavir
