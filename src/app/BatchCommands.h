#pragma once

#include <QString>
#include <QStringList>

namespace tavir {

class XmlDocument;

// The batch commands: no window, no question. Results go to standard output, what went wrong to
// standard error; each returns the program's exit code. A source file is never written.

// --pruefen: loads each file as the editor opens it and checks it, listing every finding with
// its place ("DATEI: Messstelle 4110/7934/00001, Monatswerte, März: <text>") or the success
// text. Failure when any file has findings or does not load.
int RunCheck(const QStringList& files, const XmlDocument& reference);

// --exportieren: checks the file and refuses with its findings; otherwise writes the interface
// file, leaving out (and naming) the stations without values, as the editor does after a Yes.
int RunExport(const QString& file, const QString& target, bool mitTageswerten,
              const XmlDocument& reference);

// --nach-quant: converts an interface file into a data file that the editor opens.
int RunConvertToReport(const QString& file, const QString& target, const XmlDocument& reference);

} // namespace tavir
