/*
 * Reads entries of a zip archive into memory through libzip. The constructor opens the archive,
 * and Contains and Read look entries up by name, so an optional part can be tested for before Read
 * would throw on its absence. Read unpacks in chunks and checks the total as it grows.
 */
#include "exchange/ZipArchive.h"

#include "document/Messages.h"
#include "exchange/ImportFileError.h"
#include "exchange/WorkbookLimits.h"

#include <zip.h>

#include <array>

namespace tavir {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

struct CloseFile {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

void ZipArchive::Discard::operator()(zip* archive) const {
    // Closes the archive without writing anything back.
    zip_discard(archive);
}

ZipArchive::ZipArchive(const std::string& path) {
    int error = 0;
    // ZIP_CHECKCONS makes libzip compare the archive's headers for consistency and fail here if
    // they disagree.
    m_archive.reset(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!m_archive) {
        throw ImportFileError(FormatMessage(6003));
    }
}

ZipArchive::~ZipArchive() = default;

bool ZipArchive::Contains(std::string_view name) const {
    return zip_name_locate(m_archive.get(), std::string(name).c_str(), 0) >= 0;
}

std::string ZipArchive::Read(std::string_view name) const {
    const std::string entry(name);
    const zip_int64_t index = zip_name_locate(m_archive.get(), entry.c_str(), 0);
    if (index < 0) {
        throw ImportFileError(FormatMessage(6004, {entry}));
    }
    const std::unique_ptr<zip_file_t, CloseFile> file(
        zip_fopen_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        throw ImportFileError(FormatMessage(6003));
    }
    std::string bytes;
    std::array<char, kChunk> chunk{};
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), chunk.data(), chunk.size());
        if (read < 0) {
            throw ImportFileError(FormatMessage(6003));
        }
        if (read == 0) {
            return bytes;
        }
        // The check comes before the append, so bytes stays within the limit and the subtraction
        // cannot wrap.
        if (static_cast<std::size_t>(read) > kMaxImportBytes - bytes.size()) {
            throw ImportFileError(FormatMessage(6005, {entry, kMaxImportMegabytes}));
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(read));
    }
}

} // namespace tavir
