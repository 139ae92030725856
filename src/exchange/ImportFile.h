#pragma once

#include "exchange/SheetCells.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tavir {

// A file to import values from: a workbook (.xlsx, .ods, or any zip archive that is one), or a
// text file whose fields are separated by tabs, semicolons or commas, in UTF-8, Windows-1252 or
// UTF-16 with a byte order mark. Old binary and password-protected workbooks, flat XML
// spreadsheets and anything that is not a regular file are refused at once for what they are.
// Every failure throws ImportFileError with the message that names the file and the reason.
class C_ImportFile {
public:
    // path: the file name as the system spells it; displayName: as the user reads it.
    C_ImportFile(std::string path, std::string displayName);

    bool IsWorkbook() const;
    // The sheets of a workbook (a workbook without any is refused); none for a text file.
    std::vector<std::string> SheetNames() const;
    // Reads the cells from the file as it is now (the sheet of a workbook, counted from 0).
    Sheet Read(std::size_t sheet) const;

private:
    enum class Kind { Text, Xlsx, Ods };
    // Detects the kind from the file's first bytes and its extension.
    Kind DetectKind() const;

    std::string m_path;
    std::string m_displayName;
    Kind m_kind;
};

} // namespace tavir
