/*
 * Loads one file into the document, reports what the load had to say, and opens the view window on
 * the result; a failure or a load message ends the run before that window.
 */
#include "ui/DruckModus.h"

#include "app/Program.h"
#include "app/UnplacedPlace.h"
#include "check/FundortText.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/XmlDocument.h"
#include "exchange/ViewedFile.h"
#include "ui/ShowFailures.h"
#include "ui/UserDialogs.h"
#include "ui/ViewWindow.h"

namespace tavir {
namespace {

// A message box stays readable with this many lines.
constexpr std::size_t kListedValues = 15;

// The values the report does not show as the file gives them, each with its station.
QString UnplacedList(const std::vector<UnplacedValue>& unplaced) {
    std::string lines;
    for (std::size_t i = 0; i < unplaced.size() && i < kListedValues; ++i) {
        lines += FundortText(OrtOf(unplaced[i])) + ": " + unplaced[i].meldung + '\n';
    }
    // Values past the limit are only counted: of 18, the loop lists 15 and this line reports 3.
    // The unsigned subtraction cannot wrap, since the branch needs more than 15.
    if (unplaced.size() > kListedValues) {
        lines += FormatMessage(message::kMoreValues,
                               {static_cast<long long>(unplaced.size() - kListedValues)});
    }
    return Message(message::kNotShownAsInFile, {lines});
}

} // namespace

void DruckModus(const QString& path, XmlDocument& data, const XmlDocument& reference,
                UserDialogs& dialogs) {
    std::string message;
    std::vector<UnplacedValue> unplaced;
    if (!ShowFailures(dialogs, [&] {
            message = LoadFileForViewing(ToPath(path), reference, data, &unplaced);
        })) {
        return;
    }
    if (!message.empty()) {
        dialogs.ShowMessage(ToQt(message));
        return;
    }
    // Unlike a load message, unplaced values do not end the run: their list is shown, then the
    // window still opens.
    if (!unplaced.empty()) {
        dialogs.ShowMessage(UnplacedList(unplaced));
    }
    ShowViewWindow(data, reference, dialogs, nullptr, path);
}

} // namespace tavir
