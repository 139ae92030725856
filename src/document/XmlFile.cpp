/*
 * Loads XML into an XmlDocument and writes documents or raw bytes to disk. Loading a file goes
 * from cheap tests to costly ones: existence, size, the raw bytes, then the parse, whose tree is
 * held apart and reaches the document through Replace only on success. Refused input makes the
 * load functions return false, while a failed serialisation in XmlFileBytes throws. The save
 * functions hand SaveSafely a callback that fills the open file and returns whether the writing
 * succeeded.
 */
#include "document/XmlFile.h"

#include "document/FileLimits.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/PathText.h"
#include "document/SafeSave.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlParse.h"

#include <libxml/tree.h>
#include <libxml/xmlIO.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace tavir {
namespace {

namespace fs = std::filesystem;

// unique_ptr does not call this for a null pointer, so a failed open needs no special case.
struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads at most capacity bytes; the system's reason when the file cannot be read.
std::error_code ReadFileBytes(const fs::path& path, std::uintmax_t capacity, std::string& bytes) {
    std::error_code error;
    // On POSIX systems fopen can open a directory for reading and only the read fails, so it is
    // caught here. A failed query counts as no directory, and the open then gives the reason.
    if (fs::is_directory(path, error)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
#ifdef _WIN32
    const std::unique_ptr<std::FILE, FileClose> file(_wfopen(path.c_str(), L"rb"));
#else
    const std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rbe"));
#endif
    if (!file) {
        return {errno, std::generic_category()};
    }
    bytes.resize(static_cast<std::size_t>(capacity));
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    // fread need not set errno; EIO stands in for 0, because an error_code of 0 would pass as
    // success.
    return std::ferror(file.get())
               ? std::error_code(errno != 0 ? errno : EIO, std::generic_category())
               : std::error_code();
}

} // namespace

bool LoadXmlFile(XmlDocument& document, const fs::path& path, std::string& message,
                 const ParsedGrandchild& grandchild) {
    std::error_code error;
    if (!fs::exists(path, error)) {
        // A file that is simply missing leaves error clear, so a reason is supplied; a failed
        // query keeps its own.
        if (!error) {
            error = std::make_error_code(std::errc::no_such_file_or_directory);
        }
        message = FormatMessage(message::kFileLoadFailed, {PathText(path)}) + "\n\n" +
                  SystemErrorText(error);
        return false;
    }
    const FileKind kind = KindOfFile(path);
    const std::uintmax_t size = fs::file_size(path, error);
    // After a failed size query size is meaningless: the limit is skipped, nothing is read and the
    // error is reported below.
    if (!error && !(message = RefusalOfFileSize(kind, size, PathText(path))).empty()) {
        return false;
    }
    const auto refused = [&](std::string_view reason) {
        message = FormatMessage(message::kFileLoadFailed, {PathText(path)});
        if (!reason.empty()) {
            message += "\n\n" + std::string(reason);
        }
        return false;
    };
    // One byte more than the file holds: a file that grows while it is read is not taken.
    std::string bytes;
    if (!error) {
        error = ReadFileBytes(path, size + 1, bytes);
    }
    if (error) {
        return refused(SystemErrorText(error));
    }
    // For a size of 1000 up to 1001 bytes are read, and the last one arriving shows the growth. A
    // file that shrank goes on to the next tests with what was read.
    if (bytes.size() > size) {
        return refused({});
    }
    // An empty result means accepted, so a successful load also leaves message empty.
    if (!(message = RefusalBeforeParsing(bytes, kind, PathText(path))).empty()) {
        return false;
    }
    XmlDocPtr parsed;
    std::string reason;
    switch (ParseXmlBytes(bytes, parsed, &reason, grandchild)) {
    case ParseRefusal::None:
        // The first change to document: Replace drops the old tree, so node handles into it are
        // invalid from here, and the ID counter restarts at 1.
        document.Replace(std::move(parsed));
        return true;
    case ParseRefusal::DeclaresEntitiesOrAttributes:
        message = FormatMessage(message::kDeclaresEntitiesOrAttributes, {PathText(path)});
        return false;
    case ParseRefusal::TooManyAttributes:
        message = FormatMessage(message::kTooManyAttributes,
                                {PathText(path), static_cast<long long>(kMaxAttributesPerElement)});
        return false;
    case ParseRefusal::NotWellFormed:
        break;
    }
    return refused(reason);
}

bool LoadXmlBytes(XmlDocument& document, std::string_view bytes) {
    XmlDocPtr parsed;
    // The size test comes first, so text over 419430400 bytes (4 * 100 MiB) never reaches the
    // parser.
    if (bytes.size() > kMaxInterfaceFileBytes ||
        ParseXmlBytes(bytes, parsed) != ParseRefusal::None) {
        return false;
    }
    document.Replace(std::move(parsed));
    return true;
}

bool LoadXmlResource(XmlDocument& document, std::string_view text, int number,
                     std::string& message) {
    if (!LoadXmlBytes(document, text)) {
        message = FormatMessage(message::kXmlResourceFailed, {static_cast<long long>(number)});
        return false;
    }
    return true;
}

std::string XmlFileBytes(const XmlDocument& document) {
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(document.get(), &bytes, &size, "ISO-8859-1", 1);
    // Owns the buffer from here, so it is freed with xmlFree even when copying it into the string
    // throws.
    const XmlCharPtr text(bytes);
    if (!bytes) {
        ThrowLastXmlError("Das Dokument konnte nicht geschrieben werden.");
    }
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

namespace {

// Serialised straight into the file: a large interface file is never held a second time.
void SaveXmlFileWith(const XmlDocument& document, const fs::path& path, Existing existing) {
    SaveSafely(
        path,
        [&document](std::FILE* file) {
            xmlOutputBuffer* out =
                xmlOutputBufferCreateFile(file, xmlFindCharEncodingHandler("ISO-8859-1"));
            // xmlSaveFormatFileTo closes out itself, also on failure, so out must not be closed
            // again. The encoding and the format flag have to match those in XmlFileBytes, which
            // promises the same bytes.
            return out && xmlSaveFormatFileTo(out, document.get(), "ISO-8859-1", 1) >= 0;
        },
        existing);
}

} // namespace

void SaveXmlFile(const XmlDocument& document, const fs::path& path) {
    SaveXmlFileWith(document, path, Existing::Replace);
}

void SaveNewXmlFile(const XmlDocument& document, const fs::path& path) {
    SaveXmlFileWith(document, path, Existing::Keep);
}

void SaveFileBytes(std::string_view bytes, const fs::path& path) {
    SaveSafely(path, [bytes](std::FILE* file) {
        // A short write counts as failure; for empty bytes the comparison is 0 == 0, which counts
        // as written.
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    });
}

} // namespace tavir
