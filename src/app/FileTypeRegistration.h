#pragma once

#include <QString>

namespace tavir {

// Makes the desktop open .quant and .quantv files in the editor and offer the verb
// "Ansicht/Drucken" (print mode, switch /p) for them and for .wve files.
//
// Linux: writes the desktop entries and the shared-mime-info package below dataHome (normally
// ~/.local/share) for programPath; on Windows dataHome is unused and the keys go to the user's
// part of the registry. Only what differs is written, so this is cheap at every start and picks up
// a moved program. Returns an empty text on success or when nothing had to change; otherwise
// message 223, "\n\n- ", the system's error text, "\n  => " and what could not be written.
QString RegisterFileTypes(const QString& programPath, const QString& dataHome);

} // namespace tavir
