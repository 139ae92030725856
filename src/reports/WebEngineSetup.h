#pragma once

namespace tavir {

// What the browser component needs before the application object exists: shared graphics
// contexts, and no sandbox for the superuser, for whom the component's sandbox cannot start.
// Also keeps the component's own notes off standard error.
void PrepareWebEngine();

// PrepareWebEngine without the shared graphics contexts, with which the application object
// would create a graphics context at once: for the editor, which creates it only for its first
// view window (ui/ViewWindow).
void PrepareWebEngineProcess();

} // namespace tavir
