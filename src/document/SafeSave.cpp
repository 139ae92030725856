#include "document/SafeSave.h"

#include "document/FileRights.h"
#include "document/LeftoverFiles.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/PathText.h"
#include "document/PrivateFolder.h"
#include "document/XmlError.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <memory>
#include <string>

namespace tavir {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryPrefix = ".tavir-";
constexpr std::string_view kTemporarySuffix = ".tmp";

int DescriptorOf(std::FILE* file) {
#ifdef _WIN32
    return _fileno(file);
#else
    return ::fileno(file);
#endif
}

std::error_code SystemError(int code) {
    return {code != 0 ? code : EIO, std::generic_category()};
}

[[noreturn]] void ThrowSaveError(const fs::path& path, std::string_view reason) {
    throw XmlError(FormatMessage(message::kSaveFailed, {PathText(path)}) + "\n\n" +
                   std::string(reason));
}

[[noreturn]] void ThrowSaveError(const fs::path& path, const std::error_code& error) {
    ThrowSaveError(path, SystemErrorText(error));
}

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileClose>;

enum class Opening { New, Existing };

// Opens a file for writing bytes: one that must not exist yet, or the one there to be written in
// place; nullptr with errno set when that fails.
FilePtr OpenForWriting(const fs::path& path, Opening opening) {
    const bool fresh = opening == Opening::New;
#ifdef _WIN32
    return FilePtr(_wfopen(path.c_str(), fresh ? L"wbx" : L"r+b"));
#else
    return FilePtr(std::fopen(path.c_str(), fresh ? "wbxe" : "r+be"));
#endif
}

// Until the data is on the disk, a power cut may leave a file of the right name but no content.
bool SyncFile(std::FILE* file) {
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(DescriptorOf(file)) == 0;
#endif
}

// The new name of a renamed file is part of the folder, which reaches the disk on its own.
std::error_code SyncFolder(const fs::path& folder) {
#ifdef _WIN32
    (void)folder; // the file system keeps its folders itself
    return {};
#else
    const int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return SystemError(errno);
    }
    const bool synced = ::fsync(descriptor) == 0;
    const int cause = errno;
    ::close(descriptor);
    // Some file systems cannot sync a folder and keep names safe by other means.
    return synced || cause == EINVAL || cause == ENOTSUP ? std::error_code() : SystemError(cause);
#endif
}

// The file a save really writes: a symbolic link is followed, so the link itself stays.
fs::path FileBehindLinks(fs::path path) {
    constexpr int maxLinks = 40;
    std::error_code error;
    for (int i = 0; i < maxLinks && fs::is_symlink(path, error); ++i) {
        const fs::path link = fs::read_symlink(path, error);
        if (error) {
            break;
        }
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path;
}

// Why the file must not be replaced: read-only for everyone (also the administrator, as users
// know it), not writable for this user, or on a file system mounted read-only.
std::error_code WriteRefusal(const fs::path& path, fs::perms permissions) {
    constexpr fs::perms anyWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((permissions & anyWrite) == fs::perms::none) {
        return std::make_error_code(std::errc::permission_denied);
    }
#ifdef _WIN32
    (void)path;
    return {};
#else
    return ::access(path.c_str(), W_OK) == 0 ? std::error_code() : SystemError(errno);
#endif
}

// A new file under the old name would split the file from its other hard links, or cannot be
// made or put in place at all where the folder is not the user's to change.
bool NeedsWriteInPlace(const fs::path& target) {
    std::error_code error;
    return fs::hard_link_count(target, error) > 1 && !error;
}

bool RefusedByFolder(int cause) {
    return cause == EACCES || cause == EPERM;
}

// Cuts the file where the bytes written so far end, and puts it on the disk.
bool EndAndSync(std::FILE* file) {
    if (std::fflush(file) != 0) {
        return false;
    }
#ifdef _WIN32
    const bool cut = _chsize_s(_fileno(file), _ftelli64(file)) == 0;
#else
    const bool cut = ::ftruncate(::fileno(file), ::ftello(file)) == 0;
#endif
    return cut && SyncFile(file);
}

// Writes the old content back, through a handle of its own: the failed one may still hold bytes
// that it would write later.
bool PutBack(const fs::path& target, std::string_view old) {
    FilePtr file = OpenForWriting(target, Opening::Existing);
    return file && std::fwrite(old.data(), 1, old.size(), file.get()) == old.size() &&
           EndAndSync(file.get()) && std::fclose(file.release()) == 0;
}

bool ReadAll(std::FILE* file, std::string& bytes) {
    char buffer[1 << 16];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, count);
    }
    return std::ferror(file) == 0;
}

// Writes the file where it lies, so that it stays the same file: its links, owner and rights
// all remain. Its old content is kept in memory and in the recovery folder first, and put back
// when the new content cannot be written.
void WriteInPlace(const fs::path& path, const fs::path& target, const WriteFileBytes& write) {
    FilePtr file = OpenForWriting(target, Opening::Existing);
    std::string old;
    if (!file || !ReadAll(file.get(), old)) {
        ThrowSaveError(path, SystemError(errno));
    }
    const fs::path kept =
        RecoveryFolder() / OwnedTemporaryName(PathText(target.filename()) + ".bisher-", "");
    std::string failure = CreatePrivateFolder(kept.parent_path());
    if (failure.empty()) {
        if (const std::error_code error = WritePrivateFile(kept, old)) {
            failure = SystemErrorText(error);
        }
    }
    if (!failure.empty()) {
        ThrowSaveError(path, FormatMessage(message::kOldContentNotKept, {failure}));
    }
    errno = 0;
    const bool written =
        std::fseek(file.get(), 0, SEEK_SET) == 0 && write(file.get()) && EndAndSync(file.get());
    const std::error_code cause = SystemError(errno);
    const bool closed = std::fclose(file.release()) == 0;
    std::error_code ignored;
    if (written && closed) {
        fs::remove(kept, ignored);
        return;
    }
    if (!PutBack(target, old)) {
        ThrowSaveError(path, SystemErrorText(cause) + "\n\n" +
                                 FormatMessage(message::kOldContentKeptAt, {PathText(kept)}));
    }
    fs::remove(kept, ignored);
    ThrowSaveError(path, SystemErrorText(cause) + "\n\n" +
                             std::string(MessageText(message::kOldContentPutBack)));
}

} // namespace

std::string SystemErrorText(const std::error_code& error) {
    const std::string text = error.message();
    return text.empty() ? std::string(MessageText(message::kNoSystemText)) : text;
}

void SaveSafely(const fs::path& path, const WriteFileBytes& write, Existing existingTarget) {
    const fs::path target = FileBehindLinks(path);
    std::error_code error;
    const fs::file_status existing = fs::status(target, error);
    if (fs::exists(existing) && !fs::is_regular_file(existing)) {
        ThrowSaveError(path, MessageText(message::kNotARegularFile));
    }
    const bool replaces = fs::is_regular_file(existing);
    if (replaces && existingTarget == Existing::Keep) {
        ThrowSaveError(path, std::make_error_code(std::errc::file_exists));
    }
    if (replaces) {
        if (const std::error_code refusal = WriteRefusal(target, existing.permissions())) {
            ThrowSaveError(path, refusal);
        }
    }
    const fs::path folder = target.parent_path();
    RemoveLeftovers(folder, kTemporaryPrefix, kTemporarySuffix);
    if (replaces && NeedsWriteInPlace(target)) {
        WriteInPlace(path, target, write);
        return;
    }

    const fs::path temporary = folder / OwnedTemporaryName(kTemporaryPrefix, kTemporarySuffix);
    auto discardTemporary = [&temporary](const std::error_code& cause) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return cause;
    };
    {
        FilePtr file = OpenForWriting(temporary, Opening::New);
        if (!file) {
            const int cause = errno;
            if (replaces && RefusedByFolder(cause)) {
                WriteInPlace(path, target, write);
                return;
            }
            ThrowSaveError(path, SystemError(cause));
        }
        // A file system without locks (some network shares) still saves; its leftovers stay.
        LockAsOwner(DescriptorOf(file.get()));
        errno = 0;
        bool written = write(file.get()) && std::fflush(file.get()) == 0;
#ifndef _WIN32
        written = written && (!replaces || TakeOverRights(DescriptorOf(file.get()), target));
#endif
        written = written && SyncFile(file.get());
        const int writeError = errno;
        if (!written || std::fclose(file.release()) != 0) {
            ThrowSaveError(path, discardTemporary(SystemError(written ? errno : writeError)));
        }
    }
#ifdef _WIN32
    if (replaces) {
        fs::permissions(temporary, existing.permissions(), error);
        if (error) {
            ThrowSaveError(path, discardTemporary(error));
        }
    }
#endif
    if (existingTarget == Existing::Keep) {
        // A link is made only under a free name, so a file that appeared meanwhile stays. File
        // systems without links (a memory stick) get the name the ordinary way after a last look.
        fs::create_hard_link(temporary, target, error);
        std::error_code unknown;
        const bool taken =
            error && (error == std::errc::file_exists || fs::exists(target, unknown));
        if (!error || taken) {
            discardTemporary({});
            if (taken) {
                ThrowSaveError(path, std::make_error_code(std::errc::file_exists));
            }
            if (const std::error_code unsynced = SyncFolder(folder)) {
                ThrowSaveError(path, unsynced);
            }
            return;
        }
        error.clear();
    }
    fs::rename(temporary, target, error);
    if (error) {
        discardTemporary(error);
        if (replaces && RefusedByFolder(error.value())) {
            WriteInPlace(path, target, write);
            return;
        }
        ThrowSaveError(path, error);
    }
    if (const std::error_code unsynced = SyncFolder(folder)) {
        ThrowSaveError(path, unsynced);
    }
}

std::error_code WritePrivateFile(const fs::path& path, std::string_view bytes) {
    const fs::path folder = path.parent_path();
    const std::string prefix = PathText(path.filename()) + ".";
    RemoveLeftovers(folder, prefix, kTemporarySuffix);
    const fs::path temporary = folder / OwnedTemporaryName(prefix, kTemporarySuffix);
#ifdef _WIN32
    FilePtr file = OpenForWriting(temporary, Opening::New);
#else
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    FilePtr file(descriptor < 0 ? nullptr : ::fdopen(descriptor, "wb"));
    if (descriptor >= 0 && !file) {
        ::close(descriptor);
    }
#endif
    if (!file) {
        return SystemError(errno);
    }
    LockAsOwner(DescriptorOf(file.get()));
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
                         std::fflush(file.get()) == 0 && SyncFile(file.get());
    const int writeError = errno;
    std::error_code error;
    if (!written || std::fclose(file.release()) != 0) {
        error = SystemError(written ? errno : writeError);
    } else {
        fs::rename(temporary, path, error);
    }
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return error;
    }
    return SyncFolder(folder);
}

} // namespace tavir
