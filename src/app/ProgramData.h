#pragma once

#include <QString>

namespace tavir {

// The folder of the program's own files (manual, chart scripts, examples), with a closing
// separator: beside the program in a build tree, <prefix>/share/tavir-quantitativ/ when the
// program is installed in <prefix>/bin.
QString ProgramDataFolder();

} // namespace tavir
