#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace tavir {

class XmlDocument;

// An amount of a station: its text, and its number where the plausibility check takes it.
struct UebersichtMenge {
    std::string text{};
    std::optional<double> zahl{};
};

// One row of the overview for the authority: one station of one report. A report without
// stations still has one row, with the station's parts empty; a file that is not read has one
// row with its name and the reason.
struct UebersichtZeile {
    std::string datei{};
    std::string beobachtungsjahr{};
    std::string betreiber{};
    std::string kennzahl{}; // shown with slashes where it is a valid code
    std::string name{};
    int objektart = 0;                  // 0: the code names none
    UebersichtMenge jahresentnahme{};   // the annual total of the withdrawal quantity
    UebersichtMenge summeMonatswerte{}; // of the withdrawal quantity; empty when there is none
    int befunde = 0;                    // the station's findings and those of the header
    int hinweise = 0;                   // the same of the hints
    std::string meldung{};              // why the file was not read; empty when it was
};

// Reads the file as the editor opens it (an interface file converted back first), checks it
// through every finding and gives its rows. Safe on any thread, as the check of a file is
// (PrepareFileChecks beforehand); the file on disk is only read.
std::vector<UebersichtZeile> UebersichtDerDatei(const QString& file, const XmlDocument& reference);

// --uebersicht: the rows of every file, in the order given, into a target that ends in .csv or
// .xlsx. The files are read in parallel. Returns the program's exit code: 2 when a file was not
// read (its row says why), 1 when the target cannot be written.
int RunOverview(const QStringList& files, const QString& target, const XmlDocument& reference);

} // namespace tavir
