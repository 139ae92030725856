#pragma once

namespace tavir {

class C_JahresberichtDlg;
class C_RecoveryCopy;
class C_RecoveryStore;
class UserDialogs;
class XmlDocument;

// At start: offers the work of every window that ended without saving it, oldest first, until
// the user restores one into this window ("Wiederherstellen"). "Verwerfen" removes a copy,
// "Später" keeps it for the next start. A copy that is refused like any file is offered for
// removal; one whose file another running window shows waits until that window has gone.
void OfferRecovery(C_JahresberichtDlg& window, C_RecoveryCopy& keeper, const C_RecoveryStore& store,
                   UserDialogs& dialogs);

// Gives the window a recovery copy in the user's folder and makes the offer above.
void StartRecovery(C_JahresberichtDlg& window, XmlDocument& data, UserDialogs& dialogs);

} // namespace tavir
