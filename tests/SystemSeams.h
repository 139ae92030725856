#pragma once

// What a few tests need of the system around a file: another user than the one that runs the
// tests, and a file system of their own (small, or read-only). Each says why it cannot be had,
// so that a test skips with that reason.

#include <grp.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tavir {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

// The text that work gives, as the user nobody in a child process; none, with why set, when no
// child can take that user (the tests do not run as the administrator).
inline std::optional<std::string> AsNobody(const std::function<std::string()>& work,
                                           std::string& why) {
    if (::geteuid() != 0) {
        why = "only the administrator can run a test step as another user";
        return std::nullopt;
    }
    int pipe[2];
    if (::pipe(pipe) != 0) {
        why = std::strerror(errno);
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(kNogroup, kNogroup, kNogroup) != 0 ||
            ::setresuid(kNobody, kNobody, kNobody) != 0) {
            ::_exit(2);
        }
        const std::string text = work();
        const bool written =
            ::write(pipe[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(pipe[1]);
    std::string text;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(pipe[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipe[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        why = "the child process as user nobody did not finish";
        return std::nullopt;
    }
    return text;
}

// A file system of its own at a folder, unmounted at the end: a small memory file system, or a
// read-only view of another folder.
class ScratchMount {
public:
    static ScratchMount Tmpfs(const std::filesystem::path& at, const std::string& options) {
        return ScratchMount(at, ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()));
    }
    static ScratchMount ReadOnlyView(const std::filesystem::path& of,
                                     const std::filesystem::path& at) {
        int result = ::mount(of.c_str(), at.c_str(), nullptr, MS_BIND, nullptr);
        if (result == 0) {
            result =
                ::mount(nullptr, at.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr);
            if (result != 0) {
                ::umount(at.c_str());
            }
        }
        return ScratchMount(at, result);
    }
    ScratchMount(ScratchMount&& other) noexcept
        : at_(std::move(other.at_)), why_(std::move(other.why_)) {
        other.at_.clear();
    }
    ScratchMount& operator=(ScratchMount&&) = delete;
    ~ScratchMount() {
        if (!at_.empty()) {
            ::umount2(at_.c_str(), MNT_DETACH);
        }
    }

    // Empty when mounted; otherwise why not.
    const std::string& WhyNot() const { return why_; }

private:
    ScratchMount(const std::filesystem::path& at, int result) {
        if (result == 0) {
            at_ = at;
        } else {
            why_ =
                std::string("the test may not mount a file system here: ") + std::strerror(errno);
        }
    }

    std::filesystem::path at_;
    std::string why_;
};

} // namespace tavir
