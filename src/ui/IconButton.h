#pragma once

class QToolButton;
class QWidget;

namespace tavir {

// A small flat button with one of the program's icons (":/icons/NAME.svg"); the numbered text
// is its tooltip and its name for screen readers. It never takes the focus from a field.
QToolButton* NewIconButton(QWidget* parent, const char* icon, int tooltip);

} // namespace tavir
