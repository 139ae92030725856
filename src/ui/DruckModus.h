#pragma once

#include <QString>

namespace tavir {

class UserDialogs;
class XmlDocument;

// The shell's "Ansicht/Drucken" on a data file or an interface file: only the view window, for
// the file loaded into data (an interface file converted into a report first). A file that does
// not load, or holds neither, is answered with its message and no window opens.
void DruckModus(const QString& path, XmlDocument& data, const XmlDocument& reference,
                UserDialogs& dialogs);

} // namespace tavir
