/*
 * Settles once, at construction, whether the path holds text or a zipped workbook, and later sends
 * each request for sheet names or cells to the reader for that kind. The kind is kept but the
 * content is not, so each such request on a workbook, and each read of a text file, opens the file
 * again. The helpers throw a bare reason, which NamingTheFile catches and rethrows together with
 * the display name.
 */
#include "exchange/ImportFile.h"

#include "document/Messages.h"
#include "exchange/DelimitedText.h"
#include "exchange/ImportFileError.h"
#include "exchange/OdsWorkbook.h"
#include "exchange/TextEncoding.h"
#include "exchange/WorkbookLimits.h"
#include "exchange/XlsxWorkbook.h"
#include "exchange/ZipArchive.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>

namespace tavir {
namespace {

// Only the path is lowered for the comparison, so the extension must be passed in lower case:
// "A.XLSX" matches ".xlsx".
bool HasExtension(const std::string& path, std::string_view extension) {
    if (path.size() < extension.size()) {
        return false;
    }
    return std::ranges::equal(
        path.substr(path.size() - extension.size()), extension,
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Text files are read whole, up to the limit.
std::string ReadTextBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ImportFileError(FormatMessage(6000));
    }
    std::string bytes;
    std::array<char, 64 * 1024> chunk{};
    // Going on at exactly the limit tells a file of that size, which passes, from a longer one; at
    // most one chunk is read beyond it.
    while (in && bytes.size() <= kMaxImportBytes) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        // The last read usually comes up short and sets the fail bit, so gcount says how much of
        // the chunk is new.
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end also sets the fail bit, so only bad() marks a real read error here.
    if (in.bad()) {
        throw ImportFileError(FormatMessage(6000));
    }
    if (bytes.size() > kMaxImportBytes) {
        throw ImportFileError(FormatMessage(6010, {kMaxImportMegabytes}));
    }
    // Text files hold no zero bytes; a file with them is some other kind of file.
    if (bytes.find('\0') != std::string::npos) {
        throw ImportFileError(FormatMessage(6011));
    }
    return bytes;
}

// Runs a step that fails with a reason alone, and gives the reason the message that names the
// file.
template <typename Step> auto NamingTheFile(const std::string& displayName, Step step) {
    try {
        return step();
    } catch (const ImportFileError& error) {
        throw ImportFileError(FormatMessage(6002, {displayName, error.what()}));
    }
}

} // namespace

// DetectKind reads m_path and its errors need m_displayName, so both must stay declared before
// m_kind: members are initialised in the order of declaration.
C_ImportFile::C_ImportFile(std::string path, std::string displayName)
    : m_path(std::move(path)), m_displayName(std::move(displayName)),
      m_kind(NamingTheFile(m_displayName, [this] { return DetectKind(); })) {}

C_ImportFile::Kind C_ImportFile::DetectKind() const {
    std::ifstream in(m_path, std::ios::binary);
    if (!in) {
        throw ImportFileError(FormatMessage(6000));
    }
    char start[4] = {};
    in.read(start, sizeof start);
    // A file shorter than four bytes, even an empty one, counts as text unless its extension
    // claims a workbook.
    if (in.gcount() != 4 || std::string_view(start, 4) != "PK\x03\x04") {
        if (HasExtension(m_path, ".xlsx") || HasExtension(m_path, ".ods")) {
            throw ImportFileError(FormatMessage(6003));
        }
        return Kind::Text;
    }
    // From here the entries in the archive decide and the extension no longer matters.
    const ZipArchive archive(m_path);
    if (archive.Contains("xl/workbook.xml")) {
        return Kind::Xlsx;
    }
    if (archive.Contains("content.xml")) {
        return Kind::Ods;
    }
    throw ImportFileError(FormatMessage(6009));
}

bool C_ImportFile::IsWorkbook() const {
    return m_kind != Kind::Text;
}

std::vector<std::string> C_ImportFile::SheetNames() const {
    if (m_kind == Kind::Text) {
        return {};
    }
    return NamingTheFile(m_displayName, [this] {
        const ZipArchive archive(m_path);
        auto names = m_kind == Kind::Xlsx ? XlsxSheetNames(archive) : OdsSheetNames(archive);
        if (names.empty()) {
            throw ImportFileError(FormatMessage(6016));
        }
        return names;
    });
}

Sheet C_ImportFile::Read(std::size_t sheet) const {
    return NamingTheFile(m_displayName, [this, sheet] {
        // The sheet number is ignored for text, which has just one grid.
        if (m_kind == Kind::Text) {
            const std::string text = DecodeTextFile(ReadTextBytes(m_path));
            return ReadDelimitedText(text, GuessSeparator(text));
        }
        const ZipArchive archive(m_path);
        return m_kind == Kind::Xlsx ? ReadXlsxSheet(archive, sheet) : ReadOdsSheet(archive, sheet);
    });
}

} // namespace tavir
