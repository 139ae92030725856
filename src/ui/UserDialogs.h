#pragma once

#include <QString>
#include <QStringList>

namespace tavir {

// Everything the windows ask of the user or of the desktop goes through this interface: the
// program answers with message boxes and file dialogs, tests with scripted answers.
class UserDialogs {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~UserDialogs() = default;

    virtual void ShowMessage(const QString& text) = 0;
    virtual bool AskYesNo(const QString& text, bool yesIsDefault) = 0;
    virtual Answer AskYesNoCancel(const QString& text) = 0;
    // A question with buttons of its own; the index of the chosen one. The last choice is the
    // cautious one, which closing the box picks too.
    virtual int AskChoice(const QString& text, const QStringList& choices) = 0;
    // A path, or an empty text when the user cancelled.
    virtual QString ChooseFileToOpen(const QString& filter) = 0;
    virtual QString ChooseFileToSave(const QString& title, const QString& proposal,
                                     const QString& filter) = 0;
};

} // namespace tavir
