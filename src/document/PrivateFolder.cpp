#include "document/PrivateFolder.h"

#include "document/Messages.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavir {
namespace {

namespace fs = std::filesystem;

constexpr int kFolderNotOwn = 5727;

fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? fs::path(value) : fs::path();
}

#ifndef _WIN32
// A job started without a home in its environment (cron, a service) still finds the user's.
fs::path HomeFolder() {
    fs::path home = FromEnvironment("HOME");
    if (home.is_absolute()) {
        return home;
    }
    const passwd* user = ::getpwuid(::geteuid());
    return user && user->pw_dir ? fs::path(user->pw_dir) : fs::path("/");
}
#endif

} // namespace

fs::path RecoveryFolder() {
#if defined(_WIN32)
    const fs::path base = FromEnvironment("LOCALAPPDATA") / "tavir-quantitativ";
#elif defined(__APPLE__)
    const fs::path base = HomeFolder() / "Library/Application Support/tavir-quantitativ";
#else
    fs::path state = FromEnvironment("XDG_STATE_HOME");
    if (state.empty() || state.is_relative()) {
        state = HomeFolder() / ".local/state";
    }
    const fs::path base = state / "tavir-quantitativ";
#endif
    return base / "wiederherstellung";
}

std::string CreatePrivateFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return error.message();
    }
#ifdef _WIN32
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return error ? error.message() : std::string();
#else
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        return errno == ELOOP || errno == ENOTDIR ? std::string(MessageText(kFolderNotOwn))
                                                  : std::generic_category().message(errno);
    }
    struct stat status {};
    std::string failure;
    if (::fstat(descriptor, &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid()) {
        failure = MessageText(kFolderNotOwn);
    } else if ((status.st_mode & 07777) != S_IRWXU && ::fchmod(descriptor, S_IRWXU) != 0) {
        failure = std::generic_category().message(errno);
    }
    ::close(descriptor);
    return failure;
#endif
}

} // namespace tavir
