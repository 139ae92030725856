#pragma once

#include <QObject>

namespace tavir {

// Shows the whole text of a field or list cell as its tooltip, so that a text too long for its
// width can still be read: fields show their text, lists the cell under the mouse (not in the
// first column). Texts from a report are shown as they stand, never as markup.
class C_TextToolTips : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Line edits, combo boxes and editable lists below root get their text as tooltip.
    void WatchFieldsBelow(QWidget* root);
    // The text under the mouse at position over a watched widget; empty: no tip.
    static QString TextAt(QObject* watched, const QPoint& position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace tavir
