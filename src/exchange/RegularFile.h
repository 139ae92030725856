#pragma once

#include <cstddef>
#include <string>

namespace tavir {

// A file opened for reading that is a regular file. It is opened without blocking and refused at
// once when it is a folder, a named pipe, a device or a socket: opening a pipe that no program
// writes to would hold the editor for ever. Every failure throws ImportFileError with a German
// reason.
class RegularFile {
public:
    // path: the file name as the system spells it.
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // The bytes from the start of the file up to limit bytes (fewer when the file is shorter).
    std::string ReadUpTo(std::size_t limit);
    // Hands the descriptor over to a caller that closes it.
    int Release();

private:
    int m_descriptor;
};

} // namespace tavir
