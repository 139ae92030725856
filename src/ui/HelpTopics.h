#pragma once

#include <QString>

class QWidget;

namespace tavir {

// The id of the manual's chapter about the control that has the focus (or one of the areas it
// lies in: a list's cell editor belongs to its list); empty: the manual's beginning.
QString HelpSectionOf(const QWidget* focused);

} // namespace tavir
