#pragma once

#include <QString>
#include <QStringList>

namespace tavir {

// Makes the desktop open .quant and .quantv files in the editor and offer the verb
// "Ansicht/Drucken" (print mode, switch /p) for them and for .wve files.
//
// Linux: writes the desktop entries and the shared-mime-info package below dataHome (normally
// ~/.local/share) for programPath, as the package installs them but with the program's path. Where
// the package's own entries exist in one of systemDataDirs, nothing is written and the entries
// written earlier for the user are removed, so that none outlives the package. On Windows dataHome
// and systemDataDirs are unused and the keys go to the user's part of the registry. Only what
// differs is written, so this is cheap at every start and picks up a moved program. Returns an
// empty text on success or when nothing had to change; otherwise message::kRegistrationFailed,
// "\n\n- ", the system's error text, "\n  => " and what could not be written.
QString RegisterFileTypes(const QString& programPath, const QString& dataHome,
                          const QStringList& systemDataDirs);

} // namespace tavir
