#include "ui/IconButton.h"

#include "app/Program.h"

#include <QIcon>
#include <QKeySequence>
#include <QToolButton>

namespace tavir {

QToolButton* NewIconButton(QWidget* parent, const char* icon, int tooltip) {
    auto* button = new QToolButton(parent);
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(icon))));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(Message(tooltip));
    button->setAccessibleName(Message(tooltip));
    return button;
}

void GiveKey(QToolButton* button, const QKeySequence& key, const QString& keyText) {
    // Reached by Tab; a click still leaves the focus in the field the user is typing into.
    button->setFocusPolicy(Qt::TabFocus);
    button->setShortcut(key);
    button->setToolTip(QStringLiteral("%1 (%2)").arg(button->accessibleName(), keyText));
    button->setAccessibleName(button->toolTip());
}

} // namespace tavir
