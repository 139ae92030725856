#pragma once

class QAbstractButton;
class QKeySequence;
class QString;
class QToolButton;
class QWidget;

namespace tavir {

// A small flat button with one of the program's icons (":/icons/NAME.svg"); the numbered text
// is its tooltip and its name for screen readers. It never takes the focus from a field.
QToolButton* NewIconButton(QWidget* parent, const char* icon, int tooltip);

// Makes the button a stop of the tab order with a key of its own, which its tooltip and its name
// for screen readers name after its text (keyText: the key as the user reads it).
void GiveKey(QAbstractButton* button, const QKeySequence& key, const QString& keyText);
// The same for a button whose key the window answers itself.
void NameKey(QAbstractButton* button, const QString& keyText);

} // namespace tavir
