#pragma once

#include "ui/UserDialogs.h"

class QWidget;

namespace tavir {

// The desktop's own message boxes and file dialogs, captioned with the program title.
class C_MessageBoxDialogs : public UserDialogs {
public:
    explicit C_MessageBoxDialogs(QWidget* parent = nullptr);
    // The window over which the boxes open.
    void SetParentWidget(QWidget* parent) { parent_ = parent; }

    void ShowMessage(const QString& text) override;
    bool AskYesNo(const QString& text, bool yesIsDefault) override;
    Answer AskYesNoCancel(const QString& text) override;
    int AskChoice(const QString& text, const QStringList& choices) override;
    QString ChooseFileToOpen(const QString& filter) override;
    QString ChooseFileToSave(const QString& title, const QString& proposal,
                             const QString& filter) override;

private:
    QWidget* parent_;
};

} // namespace tavir
