/*
 * Decides where report files may be opened and saved, and builds the names and extensions they
 * get. Both folder checks run through CheckFolderOf and differ only in the list of allowed folders
 * they pass. Paths are made absolute and compared as text, so a symbolic link counts by where it
 * leads only if the path went through PathWithoutLinks first. Extensions are compared in lower
 * case but handed back as written.
 */
#include "document/FilePolicy.h"

#include "document/Messages.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace tavir {
namespace {

namespace fs = std::filesystem;

// Windows ignores case in file names; elsewhere they must match exactly. The bytes are taken as
// unsigned because std::tolower is undefined for most negative values.
bool SameName(const std::string& a, const std::string& b) {
#ifdef _WIN32
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) == std::tolower(y);
    });
#else
    return a == b;
#endif
}

// True when path is folder itself or lies below it, compared by whole path components.
bool IsInside(const fs::path& path, const fs::path& folder) {
    // Walks both paths in step, so /usr holds /usr/lib but not /usrlocal, whose first name after
    // the root already differs.
    auto part = path.begin();
    for (const fs::path& wanted : folder) {
        if (wanted.empty()) {
            continue; // the trailing separator of a folder written with one
        }
        if (part == path.end() || !SameName(part->string(), wanted.string())) {
            return false;
        }
        ++part;
    }
    return true;
}

// Works on the text without following links: /home/a/../../usr/x becomes /usr/x, so components can
// be compared one by one. If no absolute path can be had, the given one is normalized instead.
fs::path Absolute(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(fs::path(path), error);
    return (error ? fs::path(path) : absolute).lexically_normal();
}

// The extension without the point, as written in the path.
std::string WrittenExtension(const std::string& path) {
    // Only the last extension counts: a.b.quant gives quant. A name ending in a point gives an
    // empty text, and so does .quant, whose leading point begins no extension.
    const std::string written = fs::path(path).extension().string();
    return written.empty() ? written : written.substr(1);
}

// The check for saving, and with the allowed folders for opening: the root folders, then the
// system folders (unless the file lies in an allowed one), then the folder for temporary files.
bool CheckFolderOf(const std::string& path, const ForbiddenFolders& forbidden,
                   const std::vector<std::string>& allowed, std::string& folder) {
    const fs::path parent = Absolute(path).parent_path();
    if (parent == parent.root_path()) {
        folder = parent.string();
        return false;
    }
    const auto contains = [&](const std::string& candidate) {
        // An unset entry is skipped, since IsInside returns true for a folder without components.
        return !candidate.empty() && IsInside(parent, Absolute(candidate));
    };
    // An allowed folder lifts only the system check: with /usr/share allowed, /usr/share/x/a.quant
    // passes although /usr is forbidden, but the temporary folder is still checked below. With an
    // empty list none_of is true, so the system folders are checked for every save.
    if (std::none_of(allowed.begin(), allowed.end(), contains)) {
        const auto system =
            std::find_if(forbidden.system.begin(), forbidden.system.end(), contains);
        if (system != forbidden.system.end()) {
            folder = *system;
            return false;
        }
    }
    if (contains(forbidden.temporary)) {
        folder = forbidden.temporary;
        return false;
    }
    folder.clear();
    return true;
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The path with ".extension" added unless it ends in it already (in any case).
std::string WithExtension(const std::string& path, const std::string& extension) {
    // The extension must come in lower case and without its point, since only the path's side is
    // lowered: for wve, a.WVE stays and a.quant becomes a.quant.wve.
    return Lowered(WrittenExtension(path)) == extension ? path : path + "." + extension;
}

} // namespace

std::string PathWithoutLinks(const std::string& path) {
    // As many links as the system itself follows before it gives up.
    constexpr int kMostLinks = 40;
    std::error_code error;
    fs::path resolved = Absolute(path);
    // Follows links at the end of the path one by one, because weakly_canonical does not resolve a
    // link whose target is missing. The bound also ends a circle of links.
    for (int link = 0; link < kMostLinks && fs::is_symlink(fs::symlink_status(resolved, error));
         ++link) {
        const fs::path target = fs::read_symlink(resolved, error);
        if (error) {
            break;
        }
        // A relative target counts from the link's own folder; an absolute one replaces that
        // folder when joined.
        resolved = (resolved.parent_path() / target).lexically_normal();
    }
    const fs::path canonical = fs::weakly_canonical(resolved, error);
    return (error ? resolved : canonical).string();
}

std::vector<std::string> PlatformSystemFolders() {
#ifdef _WIN32
    const char* windows = std::getenv("SystemRoot");
    return {windows ? windows : "C:\\Windows"};
#else
    return {"/usr",   "/etc",    "/bin",  "/sbin", "/lib", "/lib32",
            "/lib64", "/libx32", "/boot", "/proc", "/sys", "/dev"};
#endif
}

std::vector<std::string> PlatformReadableFolders() {
#ifdef _WIN32
    return {};
#else
    return {"/usr/share", "/usr/local/share"};
#endif
}

bool CheckDirectory(const std::string& path, const ForbiddenFolders& forbidden,
                    std::string& folder) {
    return CheckFolderOf(path, forbidden, {}, folder);
}

bool CheckOpenDirectory(const std::string& path, const ForbiddenFolders& forbidden,
                        std::string& folder) {
    return CheckFolderOf(path, forbidden, forbidden.readable, folder);
}

std::string SavableProposal(const std::string& path, const ForbiddenFolders& forbidden,
                            const std::string& userFolder) {
    std::string folder;
    if (path.empty() || CheckDirectory(path, forbidden, folder)) {
        return path;
    }
    // With /home/u as the user's folder, /usr/share/x/a.quant becomes /home/u/a.quant.
    return (fs::path(userFolder) / fs::path(path).filename()).string();
}

bool CheckSaveExtension(const std::string& path, std::string& extension) {
    extension = WrittenExtension(path);
    const std::string lower = Lowered(extension);
    return lower != "quantv" && lower != "wve";
}

bool HasProgramExtension(const std::string& path) {
    const std::string lower = Lowered(WrittenExtension(path));
    return lower == "quant" || lower == "quantv" || lower == "wve";
}

std::string WithReportExtension(const std::string& path) {
    return HasProgramExtension(path) ? path : path + ".quant";
}

std::string WithInterfaceExtension(const std::string& path) {
    return WithExtension(path, "wve");
}

std::string WithTemplateExtension(const std::string& path) {
    return WithExtension(path, "quantv");
}

std::string WithoutExtension(const std::string& path) {
    return fs::path(path).replace_extension().string();
}

std::string ProposedFileName(std::string_view beobachtungsjahr, std::string_view objektname) {
    const std::string_view year = beobachtungsjahr.empty() ? "####" : beobachtungsjahr;
    const std::string_view name = objektname.empty() ? "####" : objektname;
    std::string proposal = FormatText("J_%s_WVA_%s", {year, name});
    // Replacing after formatting covers year and name alike: 2023 and A/B give J_2023_WVA_A_B.
    // These characters are all ASCII, so no byte of a longer UTF-8 character is hit.
    constexpr std::string_view unfit = "\\/:*?\"<>|";
    std::replace_if(
        proposal.begin(), proposal.end(),
        [&](char c) { return unfit.find(c) != std::string_view::npos; }, '_');
    return proposal;
}

} // namespace tavir
