/*
 * Builds icon buttons from a numbered text and adds a key to a button's tooltip and accessible
 * name; NewIconButton has to come before NameKey, which replaces its focus policy and reads the
 * name it set.
 */
#include "ui/IconButton.h"

#include "app/Program.h"
#include "ui/ThemedIcon.h"

#include <QKeySequence>
#include <QToolButton>

namespace tavir {

QToolButton* NewIconButton(QWidget* parent, const char* icon, int tooltip) {
    auto* button = new QToolButton(parent);
    SetThemedIcon(button, icon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(Message(tooltip));
    button->setAccessibleName(Message(tooltip));
    return button;
}

void GiveKey(QAbstractButton* button, const QKeySequence& key, const QString& keyText) {
    button->setShortcut(key);
    NameKey(button, keyText);
}

void NameKey(QAbstractButton* button, const QString& keyText) {
    // Reached by Tab; a click still leaves the focus in the field the user is typing into.
    button->setFocusPolicy(Qt::TabFocus);
    const QString name =
        button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
    // With "F2" a button named "Save" becomes "Save (F2)"; a second call would start from that
    // name and append another key.
    button->setToolTip(QStringLiteral("%1 (%2)").arg(name, keyText));
    button->setAccessibleName(button->toolTip());
}

} // namespace tavir
