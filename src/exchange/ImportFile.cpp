/*
 * Decides once, on construction, whether a file is text, an .xlsx or an .ods workbook, and later
 * hands the reading to the matching reader. The content decides the kind; the extension only helps
 * to choose the reason for a refusal. SheetNames and Read open the path again on each call but
 * rely on the kind found at the start. Steps throw a bare reason, which NamingTheFile wraps into
 * the message with the file's name.
 */
#include "exchange/ImportFile.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "exchange/CompoundFile.h"
#include "exchange/DelimitedText.h"
#include "exchange/ImportFileError.h"
#include "exchange/OdsWorkbook.h"
#include "exchange/RegularFile.h"
#include "exchange/TextEncoding.h"
#include "exchange/WorkbookLimits.h"
#include "exchange/XlsxWorkbook.h"
#include "exchange/ZipArchive.h"

#include <algorithm>
#include <cctype>

namespace tavir {
namespace {

bool HasExtension(const std::string& path, std::string_view extension) {
    if (path.size() < extension.size()) {
        return false;
    }
    // Only the path's characters are lowered, so the extension must be passed in lower case:
    // ".XLSX" in a path matches ".xlsx".
    return std::ranges::equal(
        path.substr(path.size() - extension.size()), extension,
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Enough of a file's start to tell its kind.
constexpr std::size_t kStartBytes = 4096;

// Text files are read whole, up to the limit.
std::string ReadText(const std::string& path) {
    // One byte beyond the limit is enough to tell a file that is too large from one that just
    // fits, without reading the rest.
    const std::string bytes = RegularFile(path).ReadUpTo(kMaxImportBytes + 1);
    if (bytes.size() > kMaxImportBytes) {
        throw ImportFileError(FormatMessage(message::kImportFileTooLarge, {kMaxImportMegabytes}));
    }
    // Decoding comes before the search for zero characters, because plain letters in UTF-16
    // contain zero bytes and would otherwise be refused.
    std::string text = DecodeTextFile(bytes);
    // Text files hold no zero characters; a file with them is some other kind of file.
    if (text.find('\0') != std::string::npos) {
        throw ImportFileError(FormatMessage(message::kNullBytes));
    }
    return text;
}

// An OpenDocument spreadsheet written as one XML file, not as a zip archive.
bool IsFlatOpenDocument(std::string_view start) {
    // Skips white space and the bytes of a UTF-8 byte order mark, so that the first character that
    // counts must open a tag.
    const auto first = start.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return first != std::string_view::npos && start[first] == '<' &&
           start.find("urn:oasis:names:tc:opendocument:xmlns:office:1.0") != std::string_view::npos;
}

// Runs a step that fails with a reason alone, and gives the reason the message that names the
// file.
template <typename Step> auto NamingTheFile(const std::string& displayName, Step step) {
    try {
        return step();
    } catch (const ImportFileError& error) {
        throw ImportFileError(
            FormatMessage(message::kNoImportFromFile, {displayName, error.what()}));
    }
}

} // namespace

// The members are initialised in the order of their declaration: m_kind must stay last, since
// DetectKind reads m_path and a failure needs m_displayName.
C_ImportFile::C_ImportFile(std::string path, std::string displayName)
    : m_path(std::move(path)), m_displayName(std::move(displayName)),
      m_kind(NamingTheFile(m_displayName, [this] { return DetectKind(); })) {}

C_ImportFile::Kind C_ImportFile::DetectKind() const {
    RegularFile file(m_path);
    const std::string start = file.ReadUpTo(kStartBytes);
    if (start.starts_with(kCompoundFileSignature)) {
        // A workbook saved with a password is an encrypted .xlsx in this container.
        const auto names = CompoundFileEntryNames(file.ReadUpTo(kMaxImportBytes));
        const bool encrypted = std::ranges::find(names, "EncryptedPackage") != names.end();
        throw ImportFileError(
            FormatMessage(encrypted ? message::kPasswordProtected : message::kOldBinaryWorkbook));
    }
    // Without the zip signature the file is text unless something marks it as a spreadsheet, so a
    // CSV file renamed to .xlsx is refused here, not read as text.
    if (!start.starts_with("PK\x03\x04")) {
        if (HasExtension(m_path, ".fods") || IsFlatOpenDocument(start)) {
            throw ImportFileError(FormatMessage(message::kFlatXmlTable));
        }
        if (HasExtension(m_path, ".xlsx") || HasExtension(m_path, ".ods")) {
            throw ImportFileError(FormatMessage(message::kNotAZipArchive));
        }
        return Kind::Text;
    }
    // From here the entries in the archive decide, whatever the extension; one that holds both
    // entries counts as .xlsx.
    const ZipArchive archive(m_path);
    if (archive.Contains("xl/workbook.xml")) {
        return Kind::Xlsx;
    }
    if (archive.Contains("content.xml")) {
        if (IsEncryptedOds(archive)) {
            throw ImportFileError(FormatMessage(message::kPasswordProtected));
        }
        return Kind::Ods;
    }
    throw ImportFileError(FormatMessage(message::kZipNotWorkbook));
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
            throw ImportFileError(FormatMessage(message::kNoSheet));
        }
        return names;
    });
}

// A text file has a single table, so the sheet index is ignored for it.
Sheet C_ImportFile::Read(std::size_t sheet) const {
    return NamingTheFile(m_displayName, [this, sheet] {
        if (m_kind == Kind::Text) {
            const std::string text = ReadText(m_path);
            return ReadDelimitedText(text, GuessSeparator(text));
        }
        const ZipArchive archive(m_path);
        return m_kind == Kind::Xlsx ? ReadXlsxSheet(archive, sheet) : ReadOdsSheet(archive, sheet);
    });
}

} // namespace tavir
