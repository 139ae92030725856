#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace tavir {

// Names a control for screen readers; a combo box's edit field and opened list get the same name,
// since a screen reader meets them as controls of their own.
void SetAccessibleNames(QWidget* control, const QString& name);

// A label text as a name: without the mnemonic marker.
QString NameOfLabel(const QString& labelText);

} // namespace tavir
