/*
 * Checks the rules for where a report may be saved or opened and what its file is called. The
 * folder checks take a path and a set of forbidden folders, return whether the path is allowed,
 * and name the folder that forbids it. The name functions work on text: they add or remove
 * extensions, propose a folder that allows saving, and build a file name from year and name. Most
 * tests are tables of paths with the expected answer; only the test of relative names needs a real
 * folder.
 */
#include "document/FilePolicy.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace tavir {
namespace {

namespace fs = std::filesystem;

// The expected list is written out here rather than taken from the platform function, so that a
// folder dropped there is noticed. The comparison includes the order.
const std::vector<std::string> kSystemFolders = {"/usr",  "/etc",   "/bin",   "/sbin",
                                                 "/lib",  "/lib32", "/lib64", "/libx32",
                                                 "/boot", "/proc",  "/sys",   "/dev"};

TEST(FilePolicyTest, SystemFoldersOfLinux) {
    EXPECT_EQ(PlatformSystemFolders(), kSystemFolders);
    EXPECT_EQ(PlatformReadableFolders(),
              (std::vector<std::string>{"/usr/share", "/usr/local/share"}));
}

// Saving is refused in the root folders, the system folders and the folder for temporary files.
// Opening is also allowed in the shared data inside the system folders, where the installed
// examples and the manual lie, but not in the folders of programs and system state.
TEST(FilePolicyTest, CheckDirectoryRefusesRootSystemAndTemporaryFolders) {
    // The folder for temporary files carries a trailing slash here and none in the next test; both
    // forms work, and a refusal names the folder exactly as it was given.
    const ForbiddenFolders forbidden{kSystemFolders, "/var/tmp/", PlatformReadableFolders()};
    struct Case {
        const char* path;
        const char* saving;  // the folder named when saving is refused, nullptr: allowed
        const char* opening; // the same for opening
    };
    // Paths are resolved before they are judged: /usr/share/../lib/x.quant is /usr/lib/x.quant, so
    // the exception for /usr/share does not apply to it. Folders match by whole names and by case,
    // so /usrdata and /USR are allowed, and /usr/sharedaten is not taken for /usr/share. Directly
    // in the root only a file such as /x.quant is refused; /home/x.quant is allowed.
    const Case cases[] = {
        {"/x.quant", "/", "/"},
        {"/usr/share/x.quant", "/usr", nullptr},
        {"/usr/share/tavir-quantitativ/examples/Beispiel.quant", "/usr", nullptr},
        {"/usr/local/share/tavir-quantitativ/examples/Beispiel.quant", "/usr", nullptr},
        {"/usr/share/../lib/x.quant", "/usr", "/usr"},
        {"/usr/sharedaten/x.quant", "/usr", "/usr"},
        {"/usr/local/x.quant", "/usr", "/usr"},
        {"/usr/local/lib/x.quant", "/usr", "/usr"},
        {"/usr/bin/x.quant", "/usr", "/usr"},
        {"/usr/x.quant", "/usr", "/usr"},
        {"/home/anna/../../usr/x.quant", "/usr", "/usr"},
        {"/home//anna/./../../etc/x.quant", "/etc", "/etc"},
        {"/lib64/x.quant", "/lib64", "/lib64"},
        {"/proc/self/x.quant", "/proc", "/proc"},
        {"/usrdata/x.quant", nullptr, nullptr},
        {"/USR/share/x.quant", nullptr, nullptr},
        {"/home/usr/x.quant", nullptr, nullptr},
        {"/var/tmp/x.quant", "/var/tmp/", "/var/tmp/"},
        {"/var/tmp/a/b/x.quant", "/var/tmp/", "/var/tmp/"},
        {"/var/tmpdaten/x.quant", nullptr, nullptr},
        {"/var/x.quant", nullptr, nullptr},
        {"/home/anna/Berichte/J_2004_WVA_Nord.quant", nullptr, nullptr},
        {"/home/x.quant", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The old text shows that the function always sets the folder: an allowed path must empty
        // it, not leave it as it was.
        std::string folder = "vorher";
        EXPECT_EQ(CheckDirectory(c.path, forbidden, folder), c.saving == nullptr);
        EXPECT_EQ(folder, c.saving ? c.saving : "");
        folder = "vorher";
        EXPECT_EQ(CheckOpenDirectory(c.path, forbidden, folder), c.opening == nullptr);
        EXPECT_EQ(folder, c.opening ? c.opening : "");
    }
}

// With no readable folders given, each system folder is refused at depth, under its own name.
// Adding a letter makes another folder, /usr becoming /usrx, which is allowed.
TEST(FilePolicyTest, CheckDirectoryRefusesEveryFolderBelowEachSystemFolder) {
    const ForbiddenFolders forbidden{PlatformSystemFolders(), "/var/tmp", {}};
    for (const auto& system : kSystemFolders) {
        SCOPED_TRACE(system);
        std::string folder;
        EXPECT_FALSE(CheckDirectory(system + "/a/b/x.quant", forbidden, folder));
        EXPECT_EQ(folder, system);
        EXPECT_TRUE(CheckDirectory(system + "x/a/x.quant", forbidden, folder));
    }
}

// The proposal follows the rule for saving, not for opening: an example under /usr/share may be
// opened but is proposed in the user's folder. Only the file name is carried over, so the
// subfolder a of /var/tmp/a is lost. A path that allows saving comes back unchanged, and an empty
// one stays empty.
TEST(FilePolicyTest, SavableProposalMovesRefusedFoldersToTheUsersFolder) {
    const ForbiddenFolders forbidden{PlatformSystemFolders(), "/var/tmp",
                                     PlatformReadableFolders()};
    const std::string documents = "/home/anna/Dokumente";
    struct Case {
        const char* path;
        const char* proposal;
    };
    const Case cases[] = {
        {"/usr/share/tavir-quantitativ/examples/Beispiel.quant",
         "/home/anna/Dokumente/Beispiel.quant"},
        {"/var/tmp/a/J_2004_WVA_Nord.quant", "/home/anna/Dokumente/J_2004_WVA_Nord.quant"},
        {"/home/anna/Berichte/Nord.quant", "/home/anna/Berichte/Nord.quant"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(SavableProposal(c.path, forbidden, documents), c.proposal);
    }
}

// A relative name is judged by where it lies from the current folder.
class RelativePathTest : public ::testing::Test {
protected:
    // The current folder belongs to the whole process, so it is remembered here and set back in
    // TearDown. The process number in the name keeps test runs at the same time out of each
    // other's folder.
    void SetUp() override {
        previous_ = fs::current_path();
        work_ = fs::temp_directory_path() / ("tavir-filepolicy-" + std::to_string(::getpid()));
        fs::create_directories(work_);
        fs::current_path(work_);
    }
    // Leaves the folder before deleting it, so that later tests do not start in a folder that is
    // gone. A failed deletion is ignored and does not fail the test.
    void TearDown() override {
        fs::current_path(previous_);
        std::error_code ignored;
        fs::remove_all(work_, ignored);
    }

    fs::path previous_;
    fs::path work_;
};

TEST_F(RelativePathTest, RelativeNameIsMadeAbsoluteFirst) {
    std::string folder;
    EXPECT_TRUE(CheckDirectory("x.quant", {kSystemFolders, "/var/tmp/", {}}, folder));
    EXPECT_EQ(folder, "");

    // Declaring the work folder to be the temporary one makes the result depend on the current
    // folder: x.quant is refused only if it is first placed below work_. The folder unter is never
    // created, so the path has to be resolved without it existing.
    const ForbiddenFolders workIsTemporary{kSystemFolders, work_.string(), {}};
    for (const char* path : {"x.quant", "unter/x.quant", "./unter/../x.quant"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(CheckDirectory(path, workIsTemporary, folder));
        EXPECT_EQ(folder, work_.string());
    }
}

// Only the text after the last dot of the file name counts: bericht.quant.wve is refused,
// bericht.wve.quant is not, and the dot in the folder anna.wve is ignored. Upper and lower case
// are treated alike for the decision, but the extension is returned as typed, also when saving is
// allowed.
TEST(FilePolicyTest, CheckSaveExtensionRefusesTemplatesAndInterfaceFiles) {
    struct Case {
        const char* path;
        bool allowed;
        const char* extension;
    };
    const Case cases[] = {
        {"/home/anna/bericht.quant", true, "quant"},
        {"/home/anna/bericht.quantv", false, "quantv"},
        {"/home/anna/bericht.QuantV", false, "QuantV"},
        {"/home/anna/bericht.wve", false, "wve"},
        {"/home/anna/bericht.WVE", false, "WVE"},
        {"/home/anna/bericht.quant.wve", false, "wve"},
        {"/home/anna/bericht.wve.quant", true, "quant"},
        {"/home/anna/bericht.xml", true, "xml"},
        {"/home/anna/bericht", true, ""},
        {"/home/anna.wve/bericht", true, ""},
        {"bericht.quantvv", true, "quantvv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string extension = "vorher";
        EXPECT_EQ(CheckSaveExtension(c.path, extension), c.allowed);
        EXPECT_EQ(extension, c.extension);
    }
}

// Adds .quant unless the name already ends in quant, quantv or wve, in any case. Other endings are
// taken as part of the name: "St. Georg" keeps its dot, and bericht.xml becomes bericht.xml.quant.
// Names in quantv and wve stay as they are, so CheckSaveExtension still refuses them afterwards.
TEST(FilePolicyTest, SavedNamesEndInAReportExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/anna/J_2024_WVA_Wasserwerk St. Georg",
         "/home/anna/J_2024_WVA_Wasserwerk St. Georg.quant"},
        {"/home/anna/bericht", "/home/anna/bericht.quant"},
        {"/home/anna/bericht.xml", "/home/anna/bericht.xml.quant"},
        {"/home/anna/bericht.quant", "/home/anna/bericht.quant"},
        {"/home/anna/bericht.QUANT", "/home/anna/bericht.QUANT"},
        {"/home/anna/bericht.quantv", "/home/anna/bericht.quantv"},
        {"/home/anna/bericht.WVE", "/home/anna/bericht.WVE"},
        {"/home/an.na/bericht", "/home/an.na/bericht.quant"},
    };
    for (const auto& [chosen, saved] : cases) {
        EXPECT_EQ(WithReportExtension(chosen), saved);
    }
    EXPECT_EQ(WithInterfaceExtension("/home/anna/St. Georg"), "/home/anna/St. Georg.wve");
    EXPECT_EQ(WithInterfaceExtension("/home/anna/bericht.WVE"), "/home/anna/bericht.WVE");
    // The last dot is looked for in the file name only; the one in the folder an.na stays.
    EXPECT_EQ(WithoutExtension("/home/an.na/bericht.quant"), "/home/an.na/bericht");
}

TEST(FilePolicyTest, ProposedFileNameReplacesUnfitCharacters) {
    struct Case {
        const char* year;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"2004", "Nord/Süd", "J_2004_WVA_Nord_Süd"},
        {"", "", "J_####_WVA_####"},
        {"2004", "", "J_2004_WVA_####"},
        {"", "Werk", "J_####_WVA_Werk"},
        {"2004", "a\\b/c:d*e?f\"g<h>i|j", "J_2004_WVA_a_b_c_d_e_f_g_h_i_j"},
        {"20/04", "Werk", "J_20_04_WVA_Werk"},
        {"2004", "100% %s %d", "J_2004_WVA_100% %s %d"},
        {"2004", "Werk Nord-Ost.1", "J_2004_WVA_Werk Nord-Ost.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProposedFileName(c.year, c.name), c.expected);
    }
}

} // namespace
} // namespace tavir
