#include "ui/EditListKeys.h"

namespace tavir {

EditListKey EditListKeyOf(int key, Qt::KeyboardModifiers modifiers) {
    // Keys with Alt or Meta belong to the window (menus, the system's own keys).
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) {
        return EditListKey::PassOn;
    }
    // Ctrl takes precedence over Shift.
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // The keyboard sends Shift+Tab as Backtab.
        const bool backward = shift || key == Qt::Key_Backtab;
        if (ctrl) {
            return backward ? EditListKey::LeaveBackward : EditListKey::LeaveForward;
        }
        return backward ? EditListKey::PrevCell : EditListKey::NextCell;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ctrl) {
            return shift ? EditListKey::LeaveBackward : EditListKey::LeaveForward;
        }
        return shift ? EditListKey::RowAfterLast : EditListKey::StartOfNextRow;
    case Qt::Key_Escape:
        return EditListKey::ReloadText;
    case Qt::Key_Home:
        return ctrl || shift ? EditListKey::FirstCell : EditListKey::RowStart;
    case Qt::Key_End:
        return ctrl || shift ? EditListKey::LastCell : EditListKey::RowEnd;
    // Ctrl+Shift with an arrow moves the station: a key of the window.
    case Qt::Key_Down:
        if (ctrl && shift) {
            return EditListKey::PassOn;
        }
        return ctrl ? EditListKey::NextRow : EditListKey::DropDownOrNextRow;
    case Qt::Key_Up:
        if (ctrl && shift) {
            return EditListKey::PassOn;
        }
        return ctrl ? EditListKey::PrevRow : EditListKey::DropDownOrPrevRow;
    case Qt::Key_Delete:
        return ctrl ? EditListKey::DeleteRow : EditListKey::PassOn;
    default:
        return EditListKey::PassOn;
    }
}

} // namespace tavir
