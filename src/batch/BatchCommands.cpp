#include "batch/BatchCommands.h"

#include "app/Program.h"
#include "app/UnplacedPlace.h"
#include "batch/ConsoleCommands.h"
#include "batch/DateiPruefung.h"
#include "batch/InOrderPool.h"
#include "batch/PruefAusgabe.h"
#include "check/FundortText.h"
#include "check/Pruefung.h"
#include "document/ElementIds.h"
#include "document/FileLimits.h"
#include "document/FilePolicy.h"
#include "document/FolgejahrVorlage.h"
#include "document/MessageNumbers.h"
#include "document/ReportFile.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "exchange/InterfaceFile.h"
#include "exchange/UnplacedValues.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

namespace tavir {
namespace {

namespace fs = std::filesystem;

// "DATEI: Ort: Text" or, for a text without a place, "DATEI: Text".
QString FileLine(const QString& file, const std::string& place, std::string_view text) {
    const QString prefix = place.empty() ? file : file + QStringLiteral(": ") + ToQt(place);
    return prefix + QStringLiteral(": ") + ToQt(OneLine(text)) + u'\n';
}

// Runs the whole check, listing every finding instead of the first; true when there was none.
bool CheckAndPrint(C_Pruefung& pruefung, const QString& file, const XmlDocument& data,
                   const XmlDocument& reference, std::FILE* stream) {
    const bool passed = pruefung.Pruefe();
    if (passed) {
        return true;
    }
    const Fundorte orte(data, reference);
    for (const Befund& befund : pruefung.Befunde()) {
        PrintToConsole(stream,
                       FileLine(file, FundortText(orte.Beschreibe(befund.ort)), befund.text));
    }
    return passed;
}

// Without a window the annual values are named by their quantity.
Pruefoptionen AllFindings() {
    return {.modus = Pruefmodus::AlleBefundeSammeln};
}

// Also through a link or another spelling of the same path.
bool SameFile(const QString& a, const QString& b) {
    std::error_code error;
    if (fs::equivalent(ToPath(a), ToPath(b), error)) {
        return true;
    }
    return fs::weakly_canonical(ToPath(a), error) == fs::weakly_canonical(ToPath(b), error);
}

bool EndsInOneOf(const QString& target, std::initializer_list<std::string_view> extensions) {
    return std::ranges::any_of(extensions, [&](std::string_view extension) {
        return target.endsWith(ToQt(extension), Qt::CaseInsensitive);
    });
}

// Where the editor saves no report; the temporary folder is no system folder.
bool CheckTargetFolder(const std::string& target, std::string& folder) {
    const ForbiddenFolders system{PlatformSystemFolders(), {}, {}};
    return CheckDirectory(target, system, folder) &&
           CheckDirectory(PathWithoutLinks(target), system, folder);
}

} // namespace

bool RefuseTarget(const QString& target, std::initializer_list<std::string_view> extensions,
                  const QString& refusal) {
    if (!EndsInOneOf(target, extensions)) {
        PrintToConsole(stderr, refusal + u'\n');
        return true;
    }
    std::string folder;
    if (!CheckTargetFolder(FileNameBytesOf(target), folder)) {
        PrintToConsole(stderr, Message(message::kFolderRefused, {folder}) + u'\n');
        return true;
    }
    return false;
}

bool RefuseSourceAsTarget(const QString& file, const QString& target) {
    if (!SameFile(file, target)) {
        return false;
    }
    PrintToConsole(stderr, Message(message::kTargetIsSource, {ToStd(target)}) + u'\n');
    return true;
}

int RunCheck(const QStringList& files, const XmlDocument& reference, Pruefumfang umfang,
             bool json) {
    PrepareFileChecks();
    // The output goes out a file at a time (flushed after each). Its buffer is made now: made
    // after a large report has been freed, it would first merge all the memory the report took.
    std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
    int exitCode = kExitSuccess;
    if (json) {
        PrintToConsole(stdout, QStringLiteral("[\n"));
    }
    // Each file's lines are made beside its check, so that printing them holds no one up.
    struct Geprueft {
        int exitCode = 0;
        QByteArray ausgabe;
    };
    RunInOrder(
        static_cast<std::size_t>(files.size()),
        [&](std::size_t index) {
            const QString& file = files.at(static_cast<qsizetype>(index));
            const DateiErgebnis ergebnis = PruefeDatei(file, reference, umfang);
            const std::string name = ToStd(file);
            return Geprueft{ergebnis.exitCode,
                            ConsoleBytes(ToQt(json ? PruefJson(name, ergebnis, index == 0)
                                                   : PruefZeilen(name, ergebnis)))};
        },
        [&](std::size_t, const Geprueft& geprueft) {
            std::fwrite(geprueft.ausgabe.constData(), 1,
                        static_cast<std::size_t>(geprueft.ausgabe.size()), stdout);
            // Whoever reads the output sees each file as soon as it is checked.
            std::fflush(stdout);
            exitCode = std::max(exitCode, geprueft.exitCode);
        },
        [&](std::size_t index) { return FileBytes(files.at(static_cast<qsizetype>(index))); },
        kBytesCheckedAtOnce);
    if (json) {
        PrintToConsole(stdout, QStringLiteral("\n]\n"));
    }
    return exitCode;
}

int RunExport(const QString& file, const QString& target, bool mitTageswerten,
              const XmlDocument& reference) {
    if (RefuseSourceAsTarget(file, target) ||
        RefuseTarget(target, {".wve"},
                     Message(message::kTargetExtension, {ToStd(target), ".wve"}))) {
        return kExitUsage;
    }
    XmlDocument data;
    if (const std::string message = LoadReport(file, reference, data); !message.empty()) {
        PrintToConsole(stderr, FileLine(file, {}, message));
        return kExitFailure;
    }
    RemoveEmptyAttributes(data);
    C_Pruefung pruefung(data, reference, AllFindings());
    if (!CheckAndPrint(pruefung, file, data, reference, stderr)) {
        PrintToConsole(stderr, Message(message::kNotExported, {ToStd(file)}) + u'\n');
        return kExitFailure;
    }
    const ExportVorpruefung vorpruefung = pruefung.PruefeExport(mitTageswerten);
    switch (vorpruefung.ergebnis) {
    case ExportVorpruefung::Ergebnis::KeineMesswerte:
        PrintToConsole(stderr, FileLine(file, {}, vorpruefung.text));
        return kExitFailure;
    case ExportVorpruefung::Ergebnis::Nachfragen:
        // What is left out is a note beside the result, not the result.
        PrintToConsole(stderr, Message(message::kStationsLeftOut, {vorpruefung.ohneMesswerte}));
        break;
    case ExportVorpruefung::Ergebnis::Exportieren:
        break;
    }
    ExportInterfaceFile(data, reference, mitTageswerten, ExportTimeText(std::time(nullptr)),
                        ToPath(target));
    PrintToConsole(stdout, Message(message::kInterfaceFileWritten, {ToStd(target)}) + u'\n');
    return kExitSuccess;
}

int RunConvertToReport(const QString& file, const QString& target, const XmlDocument& reference) {
    if (RefuseSourceAsTarget(file, target) ||
        RefuseTarget(target, {".quant"},
                     Message(message::kTargetExtension, {ToStd(target), ".quant"}))) {
        return kExitUsage;
    }
    XmlDocument interfaceFile;
    std::string message;
    if (!LoadXmlFile(interfaceFile, ToPath(file), message)) {
        PrintToConsole(stderr, FileLine(file, {}, message));
        return kExitFailure;
    }
    if (!IsInterfaceFile(interfaceFile)) {
        PrintToConsole(stderr, FileLine(file, {}, MessageText(message::kFileFormatInvalid)));
        return kExitFailure;
    }
    XmlDocument report;
    message = InterfaceFileToReport(interfaceFile, reference, ToStd(ProgramVersion()), report);
    if (!message.empty()) {
        PrintToConsole(stderr, FileLine(file, {}, message));
        return kExitFailure;
    }
    // What the report does not keep as the file gives it is named beside the result.
    for (const UnplacedValue& value : UnplacedInterfaceValues(interfaceFile, reference)) {
        PrintToConsole(stderr, FileLine(file, FundortText(OrtOf(value)), value.meldung));
    }
    RemoveEmptyAttributes(report);
    RefuseUnreadableReport(report);
    SaveXmlFile(report, ToPath(target));
    PrintToConsole(stdout, Message(message::kFileWritten, {ToStd(target)}) + u'\n');
    return kExitSuccess;
}

int RunTemplate(const QString& file, const QString& target, const XmlDocument& reference) {
    if (RefuseTarget(target, {".quantv"}, Message(message::kTemplateExtension, {ToStd(target)}))) {
        return kExitUsage;
    }
    // Without anyone to ask, a file already there is never replaced.
    std::error_code error;
    if (fs::exists(fs::symlink_status(ToPath(target), error))) {
        PrintToConsole(stderr, Message(message::kTargetExists, {ToStd(target)}) + u'\n');
        return kExitUsage;
    }
    XmlDocument data;
    if (const std::string message = LoadReport(file, reference, data); !message.empty()) {
        PrintToConsole(stderr, FileLine(file, {}, message));
        return kExitFailure;
    }
    XmlDocument vorlage;
    if (const std::string message = BuildFolgejahrVorlage(data, vorlage); !message.empty()) {
        PrintToConsole(stderr, FileLine(file, {}, message));
        return kExitFailure;
    }
    RefuseUnreadableReport(vorlage);
    SaveNewXmlFile(vorlage, ToPath(target));
    PrintToConsole(stdout, Message(message::kFileWritten, {ToStd(target)}) + u'\n');
    return kExitSuccess;
}

} // namespace tavir
