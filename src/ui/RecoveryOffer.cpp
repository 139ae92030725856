/*
 * Walks through the copies the store lists as abandoned and asks the user about one at a time. A
 * restored copy passes to the window's keeper, which writes its own copy first and removes the old
 * one afterwards; that ends the walk. Otherwise the copy is removed or left where it is, and the
 * next one comes up.
 */
#include "ui/RecoveryOffer.h"

#include "app/Program.h"
#include "app/RecoveryStore.h"
#include "app/SingleInstance.h"
#include "document/MessageNumbers.h"
#include "ui/JahresberichtDlg.h"
#include "ui/RecoveryCopy.h"
#include "ui/ShowFailures.h"
#include "ui/UserDialogs.h"

#include <QDir>

namespace tavir {
namespace {

// The order must match the choices list in OfferRecovery, since the answer is compared as an index
// into it.
enum Choice { Restore, Discard, Later };

QString Origin(const RecoveryCopy& copy) {
    return copy.originalPath.isEmpty() ? Message(message::kRecoveryOfNewReport)
                                       : QDir::toNativeSeparators(copy.originalPath);
}

} // namespace

void OfferRecovery(C_JahresberichtDlg& window, C_RecoveryCopy& keeper, const C_RecoveryStore& store,
                   UserDialogs& dialogs) {
    const QStringList choices{Message(message::kRecoverChoice), Message(message::kDiscardChoice),
                              Message(message::kLaterChoice)};
    // A refused copy leaves a new report; the file opened at start comes back then.
    const QString shownFile = window.CurrentFilePath();
    for (const RecoveryCopy& copy : store.Abandoned()) {
        if (!copy.originalPath.isEmpty() &&
            IsShownByOtherInstance(ProgramTitle(), copy.originalPath)) {
            continue;
        }
        const QString origin = Origin(copy);
        const QString savedAt =
            copy.savedAt.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        switch (dialogs.AskChoice(Message(message::kRecoveryOffer, {ToStd(origin), ToStd(savedAt)}),
                                  choices)) {
        case Restore: {
            // Stays false when RestoreReport throws, so a failure already shown goes on to the
            // steps for a refused copy.
            bool restored = false;
            ShowFailures(dialogs, [&] {
                restored = window.RestoreReport(copy.reportPath, copy.originalPath);
            });
            if (restored) {
                keeper.TakeOver(copy);
                return;
            }
            if (!shownFile.isEmpty()) {
                ShowFailures(dialogs, [&] { window.OpenReport(shownFile); });
            }
            if (dialogs.AskYesNo(Message(message::kRemoveUnrecoverable, {ToStd(origin)}), true)) {
                store.Remove(copy.name);
            }
            break;
        }
        case Discard:
            store.Remove(copy.name);
            break;
        // Later, like any other answer, leaves the copy in the store.
        default:
            break;
        }
    }
}

void StartRecovery(C_JahresberichtDlg& window, XmlDocument& data, UserDialogs& dialogs) {
    const C_RecoveryStore store(C_RecoveryStore::DefaultFolder());
    // The window owns the keeper as its QObject parent. It has to exist before the offer, which
    // may hand it a copy.
    auto* keeper = new C_RecoveryCopy(window, data, store, dialogs);
    OfferRecovery(window, *keeper, store, dialogs);
}

} // namespace tavir
