#pragma once

#include <Qt>

namespace tavir {

// What a key does in an editable list, whether it was typed into the list or into one of its
// cell editors.
enum class EditListKey {
    PassOn, // the key takes its ordinary course: to the editor, then to the window
    NextCell,
    PrevCell,
    StartOfNextRow, // Enter: start of the next row, a new row at the end
    RowAfterLast,   // Shift+Enter: a new row after the last one
    LeaveForward,   // Ctrl+Tab, Ctrl+Enter: on to the next control of the window
    LeaveBackward,
    ReloadText,
    RowStart,
    FirstCell,
    RowEnd,
    LastCell,
    DropDownOrNextRow, // opens a closed combo list, else the next row
    DropDownOrPrevRow,
    NextRow,
    PrevRow,
    DeleteRow,
};

EditListKey EditListKeyOf(int key, Qt::KeyboardModifiers modifiers);

} // namespace tavir
