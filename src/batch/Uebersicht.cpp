/*
 * Checks a list of report files and gathers their stations into one table, written as CSV or as a
 * workbook. Each file is loaded, checked and turned into rows on its own; the rows are then joined
 * in the order of the files. A file that fails does not end the run: it becomes a row whose
 * meldung is filled, and that field is what later marks it as not read and sets the exit code. The
 * check must run before hints and amounts are read, since both use the values it leaves in the
 * document.
 */
#include "batch/Uebersicht.h"

#include "app/Program.h"
#include "batch/BatchCommands.h"
#include "batch/ConsoleCommands.h"
#include "batch/DateiPruefung.h"
#include "batch/InOrderPool.h"
#include "batch/PruefAusgabe.h"
#include "batch/UebersichtTabelle.h"
#include "check/Hinweise.h"
#include "check/Pruefung.h"
#include "document/AnnualTotals.h"
#include "document/ElementIds.h"
#include "document/MessageNumbers.h"
#include "document/Messstelle.h"
#include "document/ReferenceData.h"
#include "document/ReportRows.h"
#include "document/ValueFormats.h"
#include "document/ValueRules.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <map>
#include <new>
#include <utility>

namespace tavir {
namespace {

// The file's name as the overview shows it: a name that is not UTF-8 with its bytes escaped.
std::string Dateiname(const QString& file) {
    return ShownBytes(FileNameBytesOf(file));
}

// The annual total as stored, a number where the check takes it; the check has already written
// what it takes in its stored form.
UebersichtMenge Jahresentnahme(const xmlNode* station, const xmlNode* quantity) {
    std::string text = ReadAnnualTotals(station, GetAttrText(quantity, "Attr")).jahresentnahme;
    // The number is taken before the text is moved into the result below; afterwards text may be
    // empty.
    const std::optional<double> zahl = CheckedNumber(text, LimitsOfMessgroesse(quantity));
    return {.text = std::move(text), .zahl = zahl};
}

UebersichtZeile StationRow(const xmlNode* station, const XmlDocument& reference) {
    UebersichtZeile row;
    row.kennzahl = GetAttrText(station, "kennzahl");
    FormatKennzahl(row.kennzahl);
    row.name = GetAttrText(station, "name");
    row.objektart = ObjektartOfMessstelle(station);
    // Without a withdrawal quantity for this kind of object both amounts stay empty; without a
    // monthly total only the second does.
    if (const xmlNode* quantity = EntnahmeMessgroesse(reference, row.objektart)) {
        row.jahresentnahme = Jahresentnahme(station, quantity);
        if (std::optional<std::string> summe = MonthlyTotal(station, quantity)) {
            row.summeMonatswerte = {.text = *summe, .zahl = NumberOf(*summe)};
        }
    }
    return row;
}

std::vector<UebersichtZeile> Rows(const QString& file, const XmlDocument& reference) {
    XmlDocument data;
    std::vector<UnplacedValue> unplaced;
    if (const std::string refusal = LoadReport(file, reference, data, &unplaced);
        !refusal.empty()) {
        // The reason may quote the file's name as its bytes.
        return {{.datei = Dateiname(file), .meldung = ShownBytes(OneLine(refusal))}};
    }
    // Done before the check, so that check, hints and rows all work on the same document without
    // empty attributes.
    RemoveEmptyAttributes(data);
    C_Pruefung pruefung(data, reference, {.modus = Pruefmodus::AlleBefundeSammeln});
    pruefung.Pruefe();
    // Findings and hints by station ID; 0 holds those of the header, which concern every station.
    const auto byStation = [](const std::vector<Befund>& befunde) {
        // A missing ID starts at 0 when it is first counted. The maps stay non-const for the same
        // reason: looking up a station without findings inserts and gives 0.
        std::map<int, int> counts;
        for (const Befund& befund : befunde) {
            ++counts[befund.ort.messstelleId];
        }
        return counts;
    };
    std::map<int, int> befunde = byStation(pruefung.Befunde());
    // The hints read the numbers as the check left them.
    std::map<int, int> hinweise = byStation(Hinweise(data, reference));
    // Values the report cannot take from an interface file count at their station.
    std::map<long long, int> unplatziert;
    for (const UnplacedValue& value : unplaced) {
        ++unplatziert[value.station];
    }

    const xmlNode* kopf = Kopf(data);
    // The values all stations of the file share. It also serves as the file's only row when there
    // is no station.
    const UebersichtZeile bericht{.datei = Dateiname(file),
                                  .beobachtungsjahr = GetAttrText(kopf, "beobachtungsjahr"),
                                  .betreiber = GetAttrText(kopf, "betreiber"),
                                  .befunde = befunde[0],
                                  .hinweise = hinweise[0]};
    std::vector<UebersichtZeile> rows;
    long long position = 0;
    for (const xmlNode* station : ChildElements(kopf, "messstelle")) {
        UebersichtZeile row = StationRow(station, reference);
        row.datei = bericht.datei;
        row.beobachtungsjahr = bericht.beobachtungsjahr;
        row.betreiber = bericht.betreiber;
        // Findings are looked up by element ID, but unplaced values by the station's position,
        // counted from 1, so position must advance for every station. With one finding in the
        // header, two at the station and one unplaced value the row shows 4. The header's findings
        // appear in each row, so adding up the rows counts them repeatedly.
        row.befunde = bericht.befunde + befunde[ElementId(station)] + unplatziert[++position];
        row.hinweise = bericht.hinweise + hinweise[ElementId(station)];
        rows.push_back(std::move(row));
    }
    if (rows.empty()) {
        rows.push_back(bericht);
    }
    return rows;
}

bool IsWorkbookName(const QString& target) {
    return target.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
}

} // namespace

// Turns an XmlError or a lack of memory into a row with the reason, so that one bad file costs
// only its own row. Other exceptions pass through to the caller.
std::vector<UebersichtZeile> UebersichtDerDatei(const QString& file, const XmlDocument& reference) {
    try {
        return Rows(file, reference);
    } catch (const XmlError& error) {
        return {{.datei = Dateiname(file),
                 .meldung =
                     ShownBytes(OneLine(FormatMessage(message::kCommandFailed, {error.what()})))}};
    } catch (const std::bad_alloc&) {
        return {
            {.datei = Dateiname(file), .meldung = std::string(MessageText(message::kOutOfMemory))}};
    }
}

int RunOverview(const QStringList& files, const QString& target, const XmlDocument& reference) {
    if (RefuseTarget(target, {".csv", ".xlsx"},
                     Message(message::kOverviewExtension, {ToStd(target)}))) {
        return kExitUsage;
    }
    // Every source is compared with the target before the first file is read, so a refusal comes
    // before any work and nothing is written.
    for (const QString& file : files) {
        if (RefuseSourceAsTarget(file, target)) {
            return kExitUsage;
        }
    }
    PrepareFileChecks();
    std::vector<UebersichtZeile> rows;
    int exitCode = kExitSuccess;
    RunInOrder(
        static_cast<std::size_t>(files.size()),
        [&](std::size_t index) {
            return UebersichtDerDatei(files.at(static_cast<qsizetype>(index)), reference);
        },
        [&](std::size_t, std::vector<UebersichtZeile>& fileRows) {
            // Changes rows and exitCode without a lock, so it relies on being called for one file
            // at a time and in file order. The message is printed before the row is moved away.
            for (UebersichtZeile& row : fileRows) {
                if (!row.meldung.empty()) {
                    PrintToConsole(stderr, ToQt(Visible(row.datei) + ": " + row.meldung) + u'\n');
                    // Once set, the code stays for the rest of the run, yet the remaining files
                    // are still read and the table is still written.
                    exitCode = kExitUsage;
                }
                rows.push_back(std::move(row));
            }
        },
        [&](std::size_t index) { return FileBytes(files.at(static_cast<qsizetype>(index))); },
        kBytesCheckedAtOnce);
    // RefuseTarget has let through only the two known endings, so whatever is not a workbook is
    // CSV. The ending's case does not matter here: "A.XLSX" gives a workbook.
    const std::string bytes = IsWorkbookName(target) ? UebersichtXlsx(rows) : UebersichtCsv(rows);
    SaveFileBytes(bytes, ToPath(target));
    PrintToConsole(stdout, Message(message::kFileWritten, {ToStd(target)}) + u'\n');
    return exitCode;
}

} // namespace tavir
