#pragma once

namespace tavir {

// What the browser component needs before the application object exists: shared graphics
// contexts, and no sandbox for the superuser, for whom the component's sandbox cannot start.
void PrepareWebEngine();

} // namespace tavir
