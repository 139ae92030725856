/*
 * Checks one file and collects the outcome as entries plus an exit code, without printing.
 * PruefeDatei guards Pruefe, which owns the document; Befunde loads and checks it, and Pruefe then
 * appends hints read from that same document. The exit code is settled before the hints are added:
 * 0 passed, 1 findings, 2 refused. PrepareFileChecks has to run before several threads call
 * PruefeDatei.
 */
#include "batch/DateiPruefung.h"

#include "app/Program.h"
#include "app/UnplacedPlace.h"
#include "batch/ConsoleCommands.h"
#include "check/Hinweise.h"
#include "check/Pruefung.h"
#include "document/ElementIds.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/ReportFile.h"
#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "exchange/InterfaceFile.h"
#include "exchange/ViewedFile.h"

#include <libxml/parser.h>

#include <filesystem>
#include <new>
#include <system_error>

namespace tavir {
namespace {

// Exit code 2 ranks above the 1 of findings, so where the highest code of several files is taken,
// one refused file decides it.
DateiErgebnis Abgelehnt(std::string meldung) {
    return {.exitCode = kExitUsage,
            .eintraege = {{.art = PruefEintrag::Art::Abgelehnt, .meldung = std::move(meldung)}}};
}

} // namespace

std::string LoadReport(const QString& file, const XmlDocument& reference, XmlDocument& data,
                       std::vector<UnplacedValue>* unplaced) {
    return LoadFileAsReport(ToPath(file), reference, ToStd(ProgramVersion()), data, unplaced);
}

namespace {

// The entries of the findings, then those of the hints when asked for.
void Melde(const std::vector<Befund>& befunde, PruefEintrag::Art art, const Fundorte& orte,
           DateiErgebnis& ergebnis) {
    for (const Befund& befund : befunde) {
        ergebnis.eintraege.push_back(
            {.art = art, .meldung = befund.text, .ort = orte.Beschreibe(befund.ort)});
    }
}

DateiErgebnis Befunde(const QString& file, const XmlDocument& reference, XmlDocument& data,
                      bool alleBefunde) {
    std::vector<UnplacedValue> unplaced;
    if (std::string refusal = LoadReport(file, reference, data, &unplaced); !refusal.empty()) {
        return Abgelehnt(std::move(refusal));
    }
    // What the report lacks against the interface file comes first; it is where the file is.
    if (!unplaced.empty()) {
        // Values the report cannot hold already count as findings, so the check itself is not run.
        // With three such values, alleBefunde gives three entries, otherwise only the first; the
        // exit code is 1 either way.
        DateiErgebnis ergebnis{.exitCode = kExitFailure};
        for (const UnplacedValue& value : unplaced) {
            // art is left at its default, Befund, so these entries count as findings and not as a
            // refusal.
            ergebnis.eintraege.push_back({.meldung = value.meldung, .ort = OrtOf(value)});
            if (!alleBefunde) {
                return ergebnis;
            }
        }
        return ergebnis;
    }
    RemoveEmptyAttributes(data);
    // Without a window the annual values are named by their quantity.
    C_Pruefung pruefung(data, reference,
                        {.modus = alleBefunde ? Pruefmodus::AlleBefundeSammeln
                                              : Pruefmodus::BeimErstenBefundEnden});
    DateiErgebnis ergebnis;
    if (pruefung.Pruefe()) {
        // exitCode keeps its default 0 here.
        ergebnis.eintraege.push_back({.art = PruefEintrag::Art::Bestanden,
                                      .meldung = std::string(MessageText(message::kCheckPassed))});
        return ergebnis;
    }
    ergebnis.exitCode = kExitFailure;
    Melde(pruefung.Befunde(), PruefEintrag::Art::Befund, Fundorte(data, reference), ergebnis);
    return ergebnis;
}

DateiErgebnis Pruefe(const QString& file, const XmlDocument& reference, Pruefumfang umfang) {
    // Lives here and not in Befunde, because the hints need the loaded document after the check
    // has returned.
    XmlDocument data;
    DateiErgebnis ergebnis = Befunde(file, reference, data, umfang.alleBefunde);
    // A refusal is always the sole entry, so looking at the first one is enough. After a refusal
    // there is no accepted report to draw hints from.
    const bool geladen = ergebnis.eintraege.empty() ||
                         ergebnis.eintraege.front().art != PruefEintrag::Art::Abgelehnt;
    if (umfang.hinweise && geladen) {
        // The hints read the numbers as the check left them.
        Melde(Hinweise(data, reference), PruefEintrag::Art::Hinweis, Fundorte(data, reference),
              ergebnis);
    }
    return ergebnis;
}

} // namespace

DateiErgebnis PruefeDatei(const QString& file, const XmlDocument& reference, Pruefumfang umfang) {
    // The pool that runs this requires work that does not throw: an exception leaving a thread's
    // function ends the whole process. Turned into a refusal, it costs only this file its result.
    try {
        return Pruefe(file, reference, umfang);
    } catch (const XmlError& error) {
        return Abgelehnt(FormatMessage(message::kCommandFailed, {error.what()}));
    } catch (const std::bad_alloc&) {
        return Abgelehnt(std::string(MessageText(message::kOutOfMemory)));
    }
}

std::uintmax_t FileBytes(const QString& file) {
    std::error_code error;
    // The overload with an error code reports a missing file without throwing. Its weight of 0
    // takes nothing from the budget, and the load then reports the real reason.
    const std::uintmax_t size = std::filesystem::file_size(ToPath(file), error);
    return error ? 0 : size;
}

void PrepareFileChecks() {
    // libxml2 sets up global state here, which has to be done before threads parse in parallel.
    xmlInitParser();
    PrepareInterfaceFileConversion();
}

} // namespace tavir
