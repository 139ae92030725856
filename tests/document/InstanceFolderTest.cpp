// The folder where the program's starts find each other is the user's alone: a runtime folder
// that a link leads to, that others may enter or that belongs to someone else is not used.

#include "document/PrivateFolder.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavir {
namespace {

namespace fs = std::filesystem;

// The variables as the test sets them, and as they were once it ends.
class Variables {
public:
    // Puts the environment back even when an ASSERT leaves the test early. A variable that had no
    // value is removed rather than set to an empty text.
    ~Variables() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                ::setenv(name, value->c_str(), 1);
            } else {
                ::unsetenv(name);
            }
        }
    }
    void Set(const char* name, const fs::path& value) {
        // Only the first Set of a name records the old value. XDG_RUNTIME_DIR is set once per
        // case, and recording it again would restore the test's own path at the end.
        if (std::none_of(m_saved.begin(), m_saved.end(),
                         [&](const auto& saved) { return saved.first == std::string(name); })) {
            const char* old = std::getenv(name);
            m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        ::setenv(name, value.c_str(), 1);
    }

private:
    // Holds the name as a pointer, not as a copy, so callers must pass names that outlive the
    // object, as string literals do.
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

fs::path MakeFolder(const fs::path& folder, mode_t mode) {
    fs::create_directories(folder);
    // The mode is set in a step of its own because the umask may take bits away when a folder is
    // created.
    EXPECT_EQ(::chmod(folder.c_str(), mode), 0);
    return folder;
}

mode_t ModeOf(const fs::path& path) {
    // lstat looks at a link itself, not at its target. A missing path gives 0, which matches none
    // of the expected modes.
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

TEST(InstanceFolderTest, RuntimeFolderServesOnlyWhenItIsTheUsersAloneAsItIs) {
    const fs::path root =
        fs::temp_directory_path() / ("tavir-instanzen-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path cache = root / "cache";
    const fs::path fallback = cache / "tavir-quantitativ" / "instanzen";
    const fs::path own = MakeFolder(root / "eigen", 0700);
    const fs::path open = MakeFolder(root / "offen", 0755);
    fs::create_directory_symlink(own, root / "verweis");
    struct Case {
        fs::path runtime;
        fs::path expected;
    };
    std::vector<Case> cases{
        {own, own}, {open, fallback}, {root / "verweis", fallback}, {root / "fehlt", fallback}};
    // Giving a folder to another owner needs root, so the case joins the list only then.
    if (::geteuid() == 0) {
        const fs::path foreign = MakeFolder(root / "fremd", 0700);
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
        cases.push_back({foreign, fallback});
    }
    Variables variables;
    variables.Set("XDG_CACHE_HOME", cache);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runtime.string());
        variables.Set("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(InstanceFolder(), c.expected);
    }
    EXPECT_EQ(ModeOf(open), 0755u) << "a folder that is not used is not changed either";
    // The test itself makes neither cache nor fallback, so this mode belongs to a folder that
    // InstanceFolder created.
    EXPECT_EQ(ModeOf(fallback), 0700u);
    fs::remove_all(root);
}

} // namespace
} // namespace tavir
#endif
