#pragma once

#include <Qt>

namespace tavir {

// Qt reports a held Ctrl key without its side. The program watches the Ctrl keys pressed in it
// and knows the right one where the platform names it (X11 and Wayland key symbols, Windows scan
// codes); elsewhere every Ctrl counts as the left one.
//
// Starts watching (once for the whole program).
void WatchControlKeys();
// Ctrl is among the modifiers, and not only the right Ctrl key is held.
bool IsLeftControlHeld(Qt::KeyboardModifiers modifiers);

} // namespace tavir
