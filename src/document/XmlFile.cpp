#include "document/XmlFile.h"

#include "document/FileLimits.h"
#include "document/Messages.h"
#include "document/PathText.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlParse.h"

#include <libxml/tree.h>
#include <libxml/xmlIO.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <system_error>

namespace tavir {
namespace {

namespace fs = std::filesystem;

constexpr int kDeclaresEntitiesOrAttributes = 5013;
constexpr int kTooManyAttributes = 5014;
constexpr int kNotARegularFile = 5015;

std::string SystemText(const std::error_code& error) {
    const std::string text = error.message();
    return text.empty() ? std::string(MessageText(5002)) : text;
}

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileClose>;

// Opens a file that must not exist yet, for writing bytes; nullptr with errno set otherwise.
FilePtr CreateNewFile(const fs::path& path) {
#ifdef _WIN32
    return FilePtr(_wfopen(path.c_str(), L"wbx"));
#else
    return FilePtr(std::fopen(path.c_str(), "wbx"));
#endif
}

fs::path TemporaryBeside(const fs::path& target) {
    // Short, so that a target name of the longest length the file system allows still works.
    std::random_device random;
    return target.parent_path() / (".tavir-" + std::to_string(random()) + ".tmp");
}

[[noreturn]] void ThrowSaveError(const fs::path& path, std::string_view reason) {
    throw XmlError(FormatMessage(5001, {PathText(path)}) + "\n\n" + std::string(reason));
}

[[noreturn]] void ThrowSaveError(const fs::path& path, const std::error_code& error) {
    ThrowSaveError(path, SystemText(error));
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

bool IsReadOnly(const fs::path& path, fs::perms permissions) {
    constexpr fs::perms anyWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((permissions & anyWrite) == fs::perms::none) {
        return true; // read-only even for the administrator, as users know it
    }
#ifdef _WIN32
    (void)path;
    return false;
#else
    return ::access(path.c_str(), W_OK) != 0;
#endif
}

// Reads at most capacity bytes.
bool ReadFileBytes(const fs::path& path, std::uintmax_t capacity, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(capacity));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

} // namespace

bool LoadXmlFile(XmlDocument& document, const fs::path& path, std::string& message) {
    std::error_code error;
    if (!fs::exists(path, error)) {
        if (!error) {
            error = std::make_error_code(std::errc::no_such_file_or_directory);
        }
        message = FormatMessage(224, {PathText(path)}) + "\n\n" + SystemText(error);
        return false;
    }
    const FileKind kind = KindOfFile(path);
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && !(message = RefusalOfFileSize(kind, size, PathText(path))).empty()) {
        return false;
    }
    // One byte more than the file holds: a file that grows while it is read is not taken.
    std::string bytes;
    if (error || !ReadFileBytes(path, size + 1, bytes) || bytes.size() > size) {
        message = FormatMessage(224, {PathText(path)});
        return false;
    }
    if (!(message = RefusalBeforeParsing(bytes, kind, PathText(path))).empty()) {
        return false;
    }
    XmlDocPtr parsed;
    switch (ParseXmlBytes(bytes, parsed)) {
    case ParseRefusal::None:
        document.Replace(std::move(parsed));
        return true;
    case ParseRefusal::DeclaresEntitiesOrAttributes:
        message = FormatMessage(kDeclaresEntitiesOrAttributes, {PathText(path)});
        return false;
    case ParseRefusal::TooManyAttributes:
        message = FormatMessage(kTooManyAttributes,
                                {PathText(path), static_cast<long long>(kMaxAttributesPerElement)});
        return false;
    case ParseRefusal::NotWellFormed:
        break;
    }
    message = FormatMessage(224, {PathText(path)});
    return false;
}

bool LoadXmlBytes(XmlDocument& document, std::string_view bytes) {
    XmlDocPtr parsed;
    if (bytes.size() > kMaxInterfaceFileBytes ||
        ParseXmlBytes(bytes, parsed) != ParseRefusal::None) {
        return false;
    }
    document.Replace(std::move(parsed));
    return true;
}

bool LoadXmlResource(XmlDocument& document, std::string_view text, int number,
                     std::string& message) {
    if (!LoadXmlBytes(document, text)) {
        message = FormatMessage(217, {static_cast<long long>(number)});
        return false;
    }
    return true;
}

std::string XmlFileBytes(const XmlDocument& document) {
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(document.get(), &bytes, &size, "ISO-8859-1", 1);
    const XmlCharPtr text(bytes);
    if (!bytes) {
        ThrowLastXmlError("Das Dokument konnte nicht geschrieben werden.");
    }
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

namespace {

#ifndef _WIN32
// Gives the new file the replaced one's owner, group and mode, on the open file so that nothing
// a link put in its place names is changed. Owner and group stay where the process may set them:
// always for the administrator, the group alone where the user belongs to it; a file that would
// get someone else's owner is still written, as the user's own.
bool TakeOverOwnerAndMode(std::FILE* file, const fs::path& replaced) {
    struct stat original {};
    const int descriptor = ::fileno(file);
    if (::stat(replaced.c_str(), &original) != 0) {
        return false;
    }
    if (::fchown(descriptor, original.st_uid, original.st_gid) != 0 &&
        (errno != EPERM ||
         (::fchown(descriptor, static_cast<uid_t>(-1), original.st_gid) != 0 && errno != EPERM))) {
        return false;
    }
    // After the owner: changing it may clear the set-user and set-group bits.
    return ::fchmod(descriptor, original.st_mode & 07777) == 0;
}
#endif

enum class Existing { Replace, Keep };

// Writes through write(file), which is false with errno set when it fails, into a new file beside
// the target, and replaces the target only once that file is complete. Only a regular file is
// replaced: a device, a pipe or a folder under the target's name is never swapped for a file.
// With Existing::Keep nothing is replaced, also not a file that appears while this one is written.
template <typename Write>
void SaveFileWith(const fs::path& path, Write write, Existing existingTarget = Existing::Replace) {
    const fs::path target = FileBehindLinks(path);
    std::error_code error;
    const fs::file_status existing = fs::status(target, error);
    if (fs::exists(existing) && !fs::is_regular_file(existing)) {
        ThrowSaveError(path, MessageText(kNotARegularFile));
    }
    const bool replaces = fs::is_regular_file(existing);
    if (replaces && existingTarget == Existing::Keep) {
        ThrowSaveError(path, std::make_error_code(std::errc::file_exists));
    }
    if (replaces && IsReadOnly(target, existing.permissions())) {
        ThrowSaveError(path, std::make_error_code(std::errc::permission_denied));
    }

    const fs::path temporary = TemporaryBeside(target);
    auto discardTemporary = [&temporary](const std::error_code& cause) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return cause;
    };
    {
        FilePtr file = CreateNewFile(temporary);
        if (!file) {
            ThrowSaveError(path, std::error_code(errno, std::generic_category()));
        }
        errno = 0;
        bool written = write(file.get()) && std::fflush(file.get()) == 0;
#ifndef _WIN32
        written = written && (!replaces || TakeOverOwnerAndMode(file.get(), target));
#endif
        const int writeError = errno != 0 ? errno : EIO;
        if (!written || std::fclose(file.release()) != 0) {
            ThrowSaveError(path, discardTemporary(std::error_code(written ? errno : writeError,
                                                                  std::generic_category())));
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
            return;
        }
        error.clear();
    }
    fs::rename(temporary, target, error);
    if (error) {
        ThrowSaveError(path, discardTemporary(error));
    }
}

// Serialised straight into the file: a large interface file is never held a second time.
void SaveXmlFileWith(const XmlDocument& document, const fs::path& path, Existing existing) {
    SaveFileWith(
        path,
        [&document](std::FILE* file) {
            xmlOutputBuffer* out =
                xmlOutputBufferCreateFile(file, xmlFindCharEncodingHandler("ISO-8859-1"));
            return out && xmlSaveFormatFileTo(out, document.get(), "ISO-8859-1", 1) >= 0;
        },
        existing);
}

} // namespace

void SaveXmlFile(const XmlDocument& document, const fs::path& path) {
    SaveXmlFileWith(document, path, Existing::Replace);
}

void SaveNewXmlFile(const XmlDocument& document, const fs::path& path) {
    SaveXmlFileWith(document, path, Existing::Keep);
}

void SaveFileBytes(std::string_view bytes, const fs::path& path) {
    SaveFileWith(path, [bytes](std::FILE* file) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    });
}

} // namespace tavir
