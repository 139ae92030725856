#pragma once

#include "check/FundortText.h"
#include "exchange/UnplacedValues.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace tavir {

class XmlDocument;

// One entry of the check's report on a file: a finding with its place, the success text, why
// the file was not checked at all, or a hint on a value that looks wrong.
struct PruefEintrag {
    enum class Art { Befund, Bestanden, Abgelehnt, Hinweis };
    Art art = Art::Befund;
    std::string meldung{};
    FundortTeile ort{};
};

struct DateiErgebnis {
    int exitCode = 0; // as the console commands count it
    std::vector<PruefEintrag> eintraege{};
};

// Reads a report as the editor opens it, an interface file (by its content) converted back
// first: loaded, accepted by the load rules, numbered. Returns why it was refused, else empty. For
// an interface file, unplaced receives its values that the report cannot hold.
std::string LoadReport(const QString& file, const XmlDocument& reference, XmlDocument& data,
                       std::vector<UnplacedValue>* unplaced = nullptr);

// What the check of a file reports.
struct Pruefumfang {
    bool alleBefunde = false; // every finding, not only the first
    bool hinweise = false;    // the hints after the findings; they never change the exit code
};

// Loads the file as the editor accepts it (an interface file .wve converted back first),
// removes empty attributes and runs the check, up to the first finding or, with alleBefunde,
// through all of them, then lists the hints when asked to. The file on disk is only read. Safe
// on any thread: each call has its own documents, and the reference document is only read; the
// stylesheets must have been compiled beforehand (PrepareFileChecks).
DateiErgebnis PruefeDatei(const QString& file, const XmlDocument& reference, Pruefumfang umfang);

// A report takes many times its size in memory while it is checked (libxml2's tree, the
// conversion of an interface file): files larger together than this are checked one after
// another, whatever the number of cores.
constexpr std::uintmax_t kBytesCheckedAtOnce = 64u * 1024u * 1024u;

// The size of the file on disk, as a weight of its check; 0 when it cannot be read.
std::uintmax_t FileBytes(const QString& file);

// Does once, on the calling thread, what checks on other threads share.
void PrepareFileChecks();

} // namespace tavir
