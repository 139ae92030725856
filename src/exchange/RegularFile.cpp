/*
 * Opens a file for reading, refuses anything but a regular file and owns the descriptor until it
 * is released. The type is checked on the open descriptor, so the file checked is also the one
 * read.
 */
#include "exchange/RegularFile.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "exchange/ImportFileError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace tavir {

// O_NONBLOCK keeps the open from waiting on a pipe without a writer, as the type is known only
// afterwards.
RegularFile::RegularFile(const std::string& path)
    : m_descriptor(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)) {
    if (m_descriptor < 0) {
        throw ImportFileError(FormatMessage(message::kFileUnreadable));
    }
    struct stat status {};
    if (fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        // The destructor does not run when the constructor throws.
        close(m_descriptor);
        throw ImportFileError(FormatMessage(message::kImportNotRegularFile));
    }
}

RegularFile::~RegularFile() {
    if (m_descriptor >= 0) {
        close(m_descriptor);
    }
}

std::string RegularFile::ReadUpTo(std::size_t limit) {
    std::string bytes;
    std::array<char, 64 * 1024> chunk{};
    while (bytes.size() < limit) {
        // Reading by position leaves the file offset unmoved, so each call starts at the beginning
        // of the file.
        const ssize_t read =
            pread(m_descriptor, chunk.data(), std::min(chunk.size(), limit - bytes.size()),
                  static_cast<off_t>(bytes.size()));
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            throw ImportFileError(FormatMessage(message::kFileUnreadable));
        }
        if (read == 0) {
            break;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(read));
    }
    return bytes;
}

// The caller must close the descriptor from here on; the destructor skips -1.
int RegularFile::Release() {
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    return descriptor;
}

} // namespace tavir
