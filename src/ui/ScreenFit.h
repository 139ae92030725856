#pragma once

class QWidget;

namespace tavir {

// Keeps a top-level window with its frame inside the free area of its screen, however the window
// manager placed it: moved in first, made smaller (not below its minimum) only where the screen
// is smaller than the window.
void KeepOnScreen(QWidget* window);

// Runs KeepOnScreen whenever the window is shown, once the window manager has framed it.
void KeepOnScreenWhenShown(QWidget* window);

} // namespace tavir
