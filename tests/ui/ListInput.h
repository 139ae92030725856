#pragma once

// The keyboard of a user who edits a list, and what the list shows.

#include "ui/EditListCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>

namespace tavir {

// Keys go to whatever has the focus, as on a keyboard.
inline void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
}
inline void Type(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}
// Opens a cell for typing, as a click into it would.
inline void Open(C_EditListCtrl& list, int row, int column) {
    ASSERT_TRUE(list.SelectCell(row, column, true)) << row << "," << column;
}
inline QStringList Row(const C_EditListCtrl& list, int row) {
    QStringList texts;
    for (int column = 0; column < list.columnCount(); ++column) {
        texts << list.CellText(row, column);
    }
    return texts;
}

} // namespace tavir
