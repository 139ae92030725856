/*
 * Builds a tool button from an icon resource name and a message number. The parent owns the
 * result; without a parent the caller must delete it.
 */
#include "ui/IconButton.h"

#include "app/Program.h"

#include <QIcon>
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

} // namespace tavir
