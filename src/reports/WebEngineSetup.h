#pragma once

namespace tavir {

// What the browser component needs before the application object exists: shared graphics
// contexts, and no sandbox for the superuser, for whom the component's sandbox cannot start.
// Also keeps the component's own notes off standard error.
void PrepareWebEngine();

} // namespace tavir
