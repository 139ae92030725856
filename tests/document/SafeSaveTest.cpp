// What a save keeps of the file it replaces, how it writes where a new file cannot take the old
// one's place, and what a save killed half way leaves behind.

#include "document/SafeSave.h"
#include "../SystemSeams.h"
#include "document/Messages.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

namespace tavir {
namespace {

namespace fs = std::filesystem;

constexpr char kAccessList[] = "system.posix_acl_access";

class SafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tavir-safesave-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "zustand");
        // Where a save keeps the old content of a file it writes in place.
        ::setenv("XDG_STATE_HOME", (folder_ / "zustand").c_str(), 1);
        std::string message;
        ASSERT_TRUE(LoadXmlResource(document_, R"(<neu marke="neu"/>)", 1, message));
    }
    void TearDown() override {
        ::unsetenv("XDG_STATE_HOME");
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path PathOf(const std::string& name) const { return folder_ / name; }

    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static bool IsNewReport(const fs::path& path) {
        return Read(path).find("<neu marke=\"neu\"/>") != std::string::npos;
    }
    static ino_t InodeOf(const fs::path& path) {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
    }
    std::set<std::string> Listing(const fs::path& folder) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    fs::path KeptFolder() const { return folder_ / "zustand/tavir-quantitativ/wiederherstellung"; }
    // What the recovery folder holds.
    std::set<std::string> KeptCopies() const {
        return fs::exists(KeptFolder()) ? Listing(KeptFolder()) : std::set<std::string>{};
    }

    fs::path folder_;
    XmlDocument document_;
};

// An access list in the form the system stores it: the owner may read and write, the user
// nobody may read, the group and others nothing.
std::string AccessListForNobody() {
    struct Entry {
        std::uint16_t tag;
        std::uint16_t permissions;
        std::uint32_t id;
    };
    const Entry entries[] = {{0x01, 6, 0xFFFFFFFF},
                             {0x02, 4, kNobody},
                             {0x04, 0, 0xFFFFFFFF},
                             {0x10, 4, 0xFFFFFFFF},
                             {0x20, 0, 0xFFFFFFFF}};
    const std::uint32_t version = 2;
    std::string bytes(reinterpret_cast<const char*>(&version), sizeof version);
    bytes.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return bytes;
}

std::string AttributeOf(const fs::path& path, const char* name) {
    char value[1024];
    const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
    return size < 0 ? std::string() : std::string(value, static_cast<std::size_t>(size));
}

// The user an access list names can still read the file after a save, and every extended
// attribute stays.
TEST_F(SafeSaveTest, ReplacedFileKeepsItsAccessListAndExtendedAttributes) {
    const fs::path path = PathOf("bericht.quant");
    Write(path, "alter Inhalt");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    const std::string accessList = AccessListForNobody();
    if (::setxattr(path.c_str(), kAccessList, accessList.data(), accessList.size(), 0) != 0 ||
        ::setxattr(path.c_str(), "user.tavir.herkunft", "Wasserwerk", 10, 0) != 0) {
        GTEST_SKIP() << "the file system here keeps no access lists or extended attributes";
    }
    const std::string listBefore = AttributeOf(path, kAccessList);
    const fs::perms permissions = fs::status(path).permissions();

    SaveXmlFile(document_, path);

    EXPECT_TRUE(IsNewReport(path));
    EXPECT_EQ(AttributeOf(path, kAccessList), listBefore);
    EXPECT_EQ(AttributeOf(path, "user.tavir.herkunft"), "Wasserwerk");
    EXPECT_EQ(fs::status(path).permissions(), permissions);
    std::string why;
    const auto readByNobody = AsNobody(
        [&] { return std::ifstream(path).good() ? std::string("gelesen") : std::string("-"); },
        why);
    if (!readByNobody) {
        GTEST_SKIP() << why;
    }
    EXPECT_EQ(*readByNobody, "gelesen");
}

// A file the new one took its folder's default access list for, which the old one did not have,
// keeps the old one's rights.
TEST_F(SafeSaveTest, FolderDefaultAccessListDoesNotWidenAReplacedFile) {
    const fs::path shared = PathOf("geteilt");
    fs::create_directory(shared);
    const fs::path path = shared / "bericht.quant";
    Write(path, "alter Inhalt");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    const std::string accessList = AccessListForNobody();
    if (::setxattr(shared.c_str(), "system.posix_acl_default", accessList.data(), accessList.size(),
                   0) != 0) {
        GTEST_SKIP() << "the file system here keeps no access lists";
    }
    SaveXmlFile(document_, path);
    EXPECT_TRUE(IsNewReport(path));
    EXPECT_EQ(AttributeOf(path, kAccessList), "");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// A file with further hard links stays the same file: every link shows the new report.
TEST_F(SafeSaveTest, FileWithHardLinksIsWrittenInPlaceAndKeepsItsLinks) {
    const fs::path path = PathOf("bericht.quant");
    const fs::path link = PathOf("verweis.quant");
    Write(path, std::string(100000, 'a'));
    fs::create_hard_link(path, link);
    const ino_t inode = InodeOf(path);

    SaveXmlFile(document_, path);

    EXPECT_EQ(InodeOf(path), inode);
    EXPECT_EQ(fs::hard_link_count(path), 2u);
    EXPECT_TRUE(IsNewReport(link));
    EXPECT_EQ(Read(link), Read(path));
    EXPECT_EQ(Listing(folder_),
              (std::set<std::string>{"bericht.quant", "verweis.quant", "zustand"}));
    EXPECT_EQ(KeptCopies(), std::set<std::string>{});
}

// A file the user may write where the user may create no file: a folder of someone else, and
// a sticky folder (as /tmp) with someone else's file that everyone may write.
TEST_F(SafeSaveTest, FileInAFolderTheUserMayNotChangeIsWrittenInPlace) {
    struct Case {
        const char* folder;
        fs::perms folderPermissions;
        uid_t fileOwner;
    };
    const fs::perms openForAll = fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec;
    const Case cases[] = {
        {"fremder-ordner", openForAll, kNobody},
        {"klebriger-ordner", fs::perms::all | fs::perms::sticky_bit, 0},
    };
    fs::permissions(folder_, openForAll);
    fs::permissions(folder_ / "zustand", fs::perms::all);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path folder = PathOf(c.folder);
        fs::create_directory(folder);
        fs::permissions(folder, c.folderPermissions);
        const fs::path path = folder / "bericht.quant";
        Write(path, "alter Inhalt");
        ASSERT_EQ(::chown(path.c_str(), c.fileOwner, c.fileOwner == 0 ? 0 : kNogroup), 0);
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read | fs::perms::group_write |
                                  fs::perms::others_read | fs::perms::others_write);
        const ino_t inode = InodeOf(path);
        std::string why;
        const auto outcome = AsNobody(
            [&]() -> std::string {
                try {
                    SaveXmlFile(document_, path);
                    return "gespeichert";
                } catch (const XmlError& error) {
                    return error.what();
                }
            },
            why);
        if (!outcome) {
            GTEST_SKIP() << why;
        }
        EXPECT_EQ(*outcome, "gespeichert");
        EXPECT_TRUE(IsNewReport(path));
        EXPECT_EQ(InodeOf(path), inode);
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, c.fileOwner);
        EXPECT_EQ(Listing(folder), std::set<std::string>{"bericht.quant"});
    }
}

// A write in place that fails (here: the disk is full) puts the old content back and says so.
TEST_F(SafeSaveTest, FailedWriteInPlaceLeavesTheOldContent) {
    const fs::path small = PathOf("klein");
    fs::create_directory(small);
    const ScratchMount mount = ScratchMount::Tmpfs(small, "size=256k");
    if (!mount.WhyNot().empty()) {
        GTEST_SKIP() << mount.WhyNot();
    }
    const fs::path path = small / "bericht.quant";
    const std::string old(20000, 'a');
    Write(path, old);
    fs::create_hard_link(path, small / "verweis.quant");
    try {
        SaveFileBytes(std::string(1 << 20, 'b'), path);
        ADD_FAILURE() << "saved";
    } catch (const XmlError& error) {
        EXPECT_EQ(std::string(error.what()),
                  FormatMessage(5001, {path.string()}) + "\n\n" +
                      std::make_error_code(std::errc::no_space_on_device).message() + "\n\n" +
                      std::string(MessageText(6211)));
    }
    EXPECT_EQ(Read(path), old);
    EXPECT_EQ(fs::hard_link_count(path), 2u);
    EXPECT_EQ(KeptCopies(), std::set<std::string>{});
}

// While a file is written in place its old content lies in the recovery folder; a write that
// breaks off half way puts it back.
TEST_F(SafeSaveTest, WriteInPlaceKeepsTheOldContentUntilTheNewIsWritten) {
    const fs::path path = PathOf("bericht.quant");
    const std::string old = "<alt/>" + std::string(5000, ' ');
    Write(path, old);
    fs::create_hard_link(path, PathOf("verweis.quant"));
    std::set<std::string> keptWhileWriting;
    std::string keptContent;
    try {
        SaveSafely(path, [&](std::FILE* file) {
            keptWhileWriting = KeptCopies();
            if (keptWhileWriting.size() == 1) {
                keptContent = Read(KeptFolder() / *keptWhileWriting.begin());
            }
            std::fputs("<halb", file);
            std::fflush(file);
            errno = EIO;
            return false;
        });
        ADD_FAILURE() << "saved";
    } catch (const XmlError& error) {
        EXPECT_EQ(std::string(error.what()),
                  FormatMessage(5001, {path.string()}) + "\n\n" +
                      std::make_error_code(std::errc::io_error).message() + "\n\n" +
                      std::string(MessageText(6211)));
    }
    ASSERT_EQ(keptWhileWriting.size(), 1u);
    EXPECT_TRUE(keptWhileWriting.begin()->starts_with("bericht.quant.bisher-"));
    EXPECT_EQ(keptContent, old);
    EXPECT_EQ(Read(path), old);
    EXPECT_EQ(Read(PathOf("verweis.quant")), old);
    EXPECT_EQ(KeptCopies(), std::set<std::string>{});
}

// On a file system mounted read-only the reason is that, not a missing permission.
TEST_F(SafeSaveTest, SaveOnAReadOnlyFileSystemSaysSo) {
    const fs::path source = PathOf("quelle");
    const fs::path view = PathOf("nur-lesbar");
    fs::create_directory(source);
    fs::create_directory(view);
    Write(source / "bericht.quant", "alter Inhalt");
    const ScratchMount mount = ScratchMount::ReadOnlyView(source, view);
    if (!mount.WhyNot().empty()) {
        GTEST_SKIP() << mount.WhyNot();
    }
    const std::string readOnly = std::make_error_code(std::errc::read_only_file_system).message();
    for (const char* name : {"bericht.quant", "neu.quant"}) {
        SCOPED_TRACE(name);
        const fs::path path = view / name;
        try {
            SaveXmlFile(document_, path);
            ADD_FAILURE() << "saved";
        } catch (const XmlError& error) {
            EXPECT_EQ(std::string(error.what()),
                      FormatMessage(5001, {path.string()}) + "\n\n" + readOnly);
        }
    }
    EXPECT_EQ(Read(source / "bericht.quant"), "alter Inhalt");
}

// Saves again and again in a child process, until it is killed.
pid_t StartSavingChild(const fs::path& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string bytes(64 << 20, 'x');
        for (;;) {
            try {
                SaveFileBytes(bytes, path);
            } catch (const XmlError&) {
                ::_exit(1);
            }
        }
    }
    return child;
}

std::set<std::string> Temporaries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".tavir-")) {
            names.insert(name);
        }
    }
    return names;
}

// Waits until the child has a temporary file in the folder; its name then.
std::string TemporaryOfChild(const fs::path& folder, pid_t child) {
    const std::string prefix = ".tavir-" + std::to_string(child) + "-";
    for (int i = 0; i < 2000; ++i) {
        for (const std::string& name : Temporaries(folder)) {
            if (name.starts_with(prefix)) {
                return name;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return {};
}

// The temporary file of a save killed half way goes with the next save into the folder; the one
// a running save writes stays.
TEST_F(SafeSaveTest, NextSaveRemovesWhatAKilledSaveLeftButNotARunningOne) {
    // A save that only stands still half way, its process alive.
    const pid_t paused = StartSavingChild(PathOf("anderer.quant"));
    ASSERT_GT(paused, 0);
    std::string running;
    for (int attempt = 0; attempt < 20 && running.empty(); ++attempt) {
        const std::string name = TemporaryOfChild(folder_, paused);
        ::kill(paused, SIGSTOP);
        int status = 0;
        ::waitpid(paused, &status, WUNTRACED);
        if (!name.empty() && fs::exists(PathOf(name))) {
            running = name;
        } else {
            ::kill(paused, SIGCONT);
        }
    }

    const fs::path path = PathOf("bericht.quant");
    std::string killedLeftover;
    for (int attempt = 0; attempt < 5 && killedLeftover.empty(); ++attempt) {
        const pid_t killed = StartSavingChild(path);
        ASSERT_GT(killed, 0);
        const std::string name = TemporaryOfChild(folder_, killed);
        ::kill(killed, SIGKILL);
        ::waitpid(killed, nullptr, 0);
        if (!name.empty() && fs::exists(PathOf(name))) {
            killedLeftover = name; // killed before it could rename it
        }
    }

    const std::set<std::string> before = Temporaries(folder_);
    SaveXmlFile(document_, path);
    const std::set<std::string> left = Temporaries(folder_);
    ::kill(paused, SIGKILL);
    ::waitpid(paused, nullptr, 0);

    ASSERT_FALSE(running.empty()) << "the running save was never caught half way";
    ASSERT_FALSE(killedLeftover.empty()) << "no save was killed half way";
    EXPECT_TRUE(before.contains(killedLeftover));
    EXPECT_EQ(left, std::set<std::string>{running});
    EXPECT_TRUE(IsNewReport(path));
}

} // namespace
} // namespace tavir
