#pragma once

#include "batch/DateiPruefung.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string_view>

namespace tavir {

class XmlDocument;

// The batch commands: no window, no question. Results go to standard output, what went wrong to
// standard error; each returns the program's exit code. A source file is never written.

// --pruefen: loads each file as the editor opens it (an interface file converted back first)
// and checks it as "Prüfen (F9)" does, or through every finding with alleBefunde; prints each
// finding with its place ("DATEI: Messstelle 2 (4110/7934/00001), Monatswerte, März, Spalte
// Entnahme (m³): <text>") or the success text, then with hinweise the hints ("DATEI: <place>:
// Hinweis: <text>"), as lines or as one JSON array. The files are
// checked in parallel and reported in the order given; the exit code is the highest of the
// files' codes (2 for a file that is not read or not accepted).
int RunCheck(const QStringList& files, const XmlDocument& reference, Pruefumfang umfang, bool json);

// --exportieren: checks the file and refuses with its findings; otherwise writes the interface
// file, leaving out the stations without values, as the editor does after a Yes, and naming
// them on standard error; standard output carries only the result line.
int RunExport(const QString& file, const QString& target, bool mitTageswerten,
              const XmlDocument& reference);

// The source is never overwritten: true, with the message printed, when the target is the
// source file (also through a link or another spelling).
bool RefuseSourceAsTarget(const QString& file, const QString& target);

// A batch command writes only a file of its own kind where the editor would save one: true, with
// refusal (or message::kFolderRefused naming the folder) printed, when the target ends in none of
// the extensions (given with their point, compared in any case) or lies in a system folder, as
// written or where its links lead. The temporary folder is allowed: scripts and tests write
// there.
bool RefuseTarget(const QString& target, std::initializer_list<std::string_view> extensions,
                  const QString& refusal);

// --nach-quant: converts an interface file into a data file that the editor opens.
int RunConvertToReport(const QString& file, const QString& target, const XmlDocument& reference);

// --vorlage: writes the template for the year after the report's (a data file or an interface
// file) into a target that ends in .quantv and does not exist yet.
int RunTemplate(const QString& file, const QString& target, const XmlDocument& reference);

} // namespace tavir
