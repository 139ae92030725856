/*
 * Sets the names a screen reader reads out for a control and for the inner parts of a combo box.
 */
#include "ui/AccessibleNames.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace tavir {

void SetAccessibleNames(QWidget* control, const QString& name) {
    control->setAccessibleName(name);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->view()->setAccessibleName(name);
        // Null unless the box is editable.
        if (combo->lineEdit()) {
            combo->lineEdit()->setAccessibleName(name);
        }
    }
}

QString NameOfLabel(const QString& labelText) {
    QString name = labelText;
    // "&Messstellen" becomes "Messstellen".
    return name.remove(u'&');
}

} // namespace tavir
