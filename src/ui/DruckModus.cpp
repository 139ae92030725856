/*
 * Loads one file and runs the report window on it, without a main window.
 */
#include "ui/DruckModus.h"

#include "app/Program.h"
#include "document/XmlDocument.h"
#include "exchange/ViewedFile.h"
#include "ui/AnsichtDlg.h"
#include "ui/ShowFailures.h"
#include "ui/UserDialogs.h"

namespace tavir {

void DruckModus(const QString& path, XmlDocument& data, const XmlDocument& reference,
                UserDialogs& dialogs) {
    std::string message;
    if (!ShowFailures(dialogs,
                      [&] { message = LoadFileForViewing(ToPath(path), reference, data); })) {
        return;
    }
    // Loading can end in two ways without a document: ShowFailures reports a failure, while a
    // returned text is shown here.
    if (!message.empty()) {
        dialogs.ShowMessage(ToQt(message));
        return;
    }
    C_AnsichtDlg window(data, reference, dialogs);
    window.SetFileName(path);
    window.Zeige();
}

} // namespace tavir
