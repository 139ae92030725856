#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavir {

// Where report files may be opened from and saved to, and under which names.

// The folders that reports are kept out of: the system's own folders and the folder for
// temporary files, as absolute paths.
struct ForbiddenFolders {
    std::vector<std::string> system;
    std::string temporary;
    // Folders inside the system folders that hold data for everyone to read, such as the
    // installed examples: reports are opened from there, never saved there.
    std::vector<std::string> readable;
};

// The system folders of this platform (Linux: /usr, /etc, ...).
std::vector<std::string> PlatformSystemFolders();
// The folders of shared data inside them (Linux: /usr/share, /usr/local/share).
std::vector<std::string> PlatformReadableFolders();

// The absolute path with every symbolic link resolved, also a link at its end whose file does not
// exist (yet): the place that writing to path would really write.
std::string PathWithoutLinks(const std::string& path);

// Whether a report may be saved there: false when the file would lie directly in a root folder,
// or in or below a forbidden folder; folder then names the folder to show in the message.
bool CheckDirectory(const std::string& path, const ForbiddenFolders& forbidden,
                    std::string& folder);
// Whether a report may be opened from there: as CheckDirectory, except that files in or below
// the readable folders may be opened.
bool CheckOpenDirectory(const std::string& path, const ForbiddenFolders& forbidden,
                        std::string& folder);

// The path that "Speichern unter" proposes for a report last kept at path: the same, or, where
// saving there is refused (an example opened from the shared data), the same file name in the
// user's folder.
std::string SavableProposal(const std::string& path, const ForbiddenFolders& forbidden,
                            const std::string& userFolder);

// False for the extensions of templates and interface files, which the editor never writes;
// extension receives the path's extension without the point, as written.
bool CheckSaveExtension(const std::string& path, std::string& extension);

// Whether the path ends in one of the program's extensions (.quant, .quantv, .wve, in any case).
bool HasProgramExtension(const std::string& path);

// The path under which "Speichern unter" saves: a name that ends in none of the program's
// extensions gets ".quant" (file dialogs add it only to names without any point, such as
// "Wasserwerk St. Georg"); template and interface extensions stay, so saving refuses them.
std::string WithReportExtension(const std::string& path);

// The path under which "Exportieren" writes: ".wve" is added unless the name ends in it.
std::string WithInterfaceExtension(const std::string& path);
// The path under which "Vorlage für das Folgejahr" writes: ".quantv" is added unless the name
// ends in it.
std::string WithTemplateExtension(const std::string& path);
// The path without its extension ("/a/b.quant" gives "/a/b").
std::string WithoutExtension(const std::string& path);

// The file name proposed for a new report: J_<year>_WVA_<facility>, "####" for an empty part,
// with characters that file names cannot hold replaced by "_".
std::string ProposedFileName(std::string_view beobachtungsjahr, std::string_view objektname);

} // namespace tavir
