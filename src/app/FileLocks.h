#pragma once

#include <QString>

namespace tavir {

// Locks on files that tell other processes that this one still runs: the system lets go of them
// when a process ends, however it ends, and a process id says nothing once the system hands it
// out again. Lock files are readable by the user alone; a symbolic link is never followed.

// Takes the lock on the file at path, creating the file; true when this process holds it (also
// when it already did).
bool HoldFileLock(const QString& path);

// True when a process, this one included, holds the lock on the file at path.
bool IsFileLocked(const QString& path);

// Removes the lock file unless another process holds its lock; this process lets go of it.
void RemoveLockFile(const QString& path);

} // namespace tavir
