#pragma once

namespace tavir {

// Gives the memory freed so far back to the system where the C library keeps it for reuse:
// a report's data document or a printed part leaves many small blocks that the library would
// otherwise keep, so that the process stays as large as at its largest. Nothing elsewhere.
void ReturnFreedMemory();

} // namespace tavir
