#include "document/PrivateFolder.h"

#include "document/MessageNumbers.h"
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

// An absolute folder from the environment, else the one below the home folder.
fs::path XdgFolder(const char* variable, const char* belowHome) {
    fs::path folder = FromEnvironment(variable);
    return folder.is_absolute() ? folder : HomeFolder() / belowHome;
}

std::string UserName() {
    const passwd* user = ::getpwuid(::geteuid());
    return user && user->pw_name ? std::string(user->pw_name) : std::to_string(::geteuid());
}

// The folder itself, never what a link in its place names; -1 with errno set when it cannot be
// opened as a folder.
int OpenOwnFolder(const fs::path& folder, struct stat& status) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor >= 0 && ::fstat(descriptor, &status) != 0) {
        status = {};
    }
    return descriptor;
}

bool IsOwnFolder(const struct stat& status) {
    return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid();
}

// Looked at as it is: a folder that anyone could write into before is not made private now,
// since what they left there stays.
bool IsPrivateFolder(const fs::path& folder) {
    struct stat status {};
    const int descriptor = OpenOwnFolder(folder, status);
    if (descriptor < 0) {
        return false;
    }
    ::close(descriptor);
    return IsOwnFolder(status) && (status.st_mode & 07777) == S_IRWXU;
}
#endif

} // namespace

fs::path RecoveryFolder() {
#if defined(_WIN32)
    const fs::path base = FromEnvironment("LOCALAPPDATA") / "tavir-quantitativ";
#elif defined(__APPLE__)
    const fs::path base = HomeFolder() / "Library/Application Support/tavir-quantitativ";
#else
    const fs::path base = XdgFolder("XDG_STATE_HOME", ".local/state") / "tavir-quantitativ";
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
    struct stat status {};
    const int descriptor = OpenOwnFolder(folder, status);
    if (descriptor < 0) {
        return errno == ELOOP || errno == ENOTDIR ? std::string(MessageText(message::kFolderNotOwn))
                                                  : std::generic_category().message(errno);
    }
    std::string failure;
    if (!IsOwnFolder(status)) {
        failure = MessageText(message::kFolderNotOwn);
    } else if ((status.st_mode & 07777) != S_IRWXU && ::fchmod(descriptor, S_IRWXU) != 0) {
        failure = std::generic_category().message(errno);
    }
    ::close(descriptor);
    return failure;
#endif
}

#ifndef _WIN32
fs::path InstanceFolder() {
    fs::path runtime = FromEnvironment("XDG_RUNTIME_DIR");
    if (!runtime.is_absolute()) {
        // Where the desktop framework puts it without a login session.
        std::error_code error;
        const fs::path temporary = fs::temp_directory_path(error);
        runtime = error ? fs::path() : temporary / ("runtime-" + UserName());
        ::mkdir(runtime.c_str(), S_IRWXU); // one that is there already is only looked at
    }
    if (!runtime.empty() && IsPrivateFolder(runtime)) {
        return runtime;
    }
    const fs::path own = XdgFolder("XDG_CACHE_HOME", ".cache") / "tavir-quantitativ" / "instanzen";
    return CreatePrivateFolder(own).empty() ? own : fs::path();
}
#endif

} // namespace tavir
