#include "document/FileRights.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <string>
#include <string_view>

namespace tavir {
namespace {

#ifdef __linux__
constexpr char kAccessList[] = "system.posix_acl_access";

// The bytes that fill(buffer, size) gives, asked again while they grow in between.
template <typename Fill> bool ReadSized(Fill fill, std::string& bytes) {
    for (;;) {
        const ssize_t size = fill(nullptr, 0);
        if (size < 0) {
            return false;
        }
        bytes.resize(static_cast<std::size_t>(size));
        const ssize_t read = fill(bytes.data(), bytes.size());
        if (read >= 0) {
            bytes.resize(static_cast<std::size_t>(read));
            return true;
        }
        if (errno != ERANGE) {
            return false;
        }
    }
}

// The access list decides who may read the report, so it must come along; other attributes
// that the system keeps for itself (a security label it sets by its own rules, the trusted ones
// only the administrator may write) stay as the system gives them.
bool CopyExtendedAttributes(int descriptor, const char* replaced) {
    std::string names;
    if (!ReadSized(
            [&](char* buffer, std::size_t size) { return ::listxattr(replaced, buffer, size); },
            names)) {
        return errno == ENOTSUP;
    }
    bool hasAccessList = false;
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = names.find('\0', start);
        const std::string name = names.substr(start, end - start);
        start = end == std::string::npos ? names.size() : end + 1;
        std::string value;
        if (!ReadSized(
                [&](char* buffer, std::size_t size) {
                    return ::getxattr(replaced, name.c_str(), buffer, size);
                },
                value)) {
            if (errno == ENODATA) {
                continue; // removed meanwhile
            }
            return false;
        }
        const bool accessList = name == kAccessList;
        hasAccessList = hasAccessList || accessList;
        if (::fsetxattr(descriptor, name.c_str(), value.data(), value.size(), 0) != 0 &&
            (accessList || (errno != EPERM && errno != EACCES && errno != ENOTSUP))) {
            return false;
        }
    }
    // A list the new file took over from its folder's defaults, which the replaced one did not
    // have.
    return hasAccessList || ::fremovexattr(descriptor, kAccessList) == 0 || errno == ENODATA ||
           errno == ENOTSUP;
}
#endif

} // namespace

bool TakeOverRights(int descriptor, const std::filesystem::path& replaced) {
    struct stat original {};
    if (::stat(replaced.c_str(), &original) != 0) {
        return false;
    }
    if (::fchown(descriptor, original.st_uid, original.st_gid) != 0 &&
        (errno != EPERM ||
         (::fchown(descriptor, static_cast<uid_t>(-1), original.st_gid) != 0 && errno != EPERM))) {
        return false;
    }
#ifdef __linux__
    if (!CopyExtendedAttributes(descriptor, replaced.c_str())) {
        return false;
    }
#endif
    // Last: changing the owner may clear the set-user and set-group bits.
    return ::fchmod(descriptor, original.st_mode & 07777) == 0;
}

} // namespace tavir
#endif
