/*
 * Gives read access to the entries of a zip file through libzip and bounds how much each may
 * unpack to. ZipArchive owns the libzip handle and hands out ZipEntry objects, each owning one
 * open entry and counting the bytes it has delivered. The limit is applied twice: to the size the
 * archive declares, in Open, and to the bytes that really come out, in Read.
 */
#include "exchange/ZipArchive.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "exchange/ImportFileError.h"
#include "exchange/RegularFile.h"
#include "exchange/WorkbookLimits.h"

#include <zip.h>

#include <unistd.h>

namespace tavir {

void ZipArchive::Discard::operator()(zip* archive) const {
    // Closes the archive without writing anything back.
    zip_discard(archive);
}

ZipArchive::ZipArchive(const std::string& path) {
    RegularFile file(path);
    const int descriptor = file.Release();
    int error = 0;
    // libzip owns the descriptor once the archive is open.
    m_archive.reset(zip_fdopen(descriptor, ZIP_CHECKCONS, &error));
    if (!m_archive) {
        // libzip takes the descriptor over only on success, and file has already released it, so
        // it must be closed here.
        close(descriptor);
        throw ImportFileError(FormatMessage(message::kNotAZipArchive));
    }
}

ZipArchive::~ZipArchive() = default;

bool ZipArchive::Contains(std::string_view name) const {
    // libzip needs a zero-terminated name, which a string_view does not promise. Without flags the
    // match is exact, upper and lower case included.
    return zip_name_locate(m_archive.get(), std::string(name).c_str(), 0) >= 0;
}

std::unique_ptr<ZipEntry> ZipArchive::Open(std::string_view name) const {
    std::string entry(name);
    const zip_int64_t index = zip_name_locate(m_archive.get(), entry.c_str(), 0);
    if (index < 0) {
        throw ImportFileError(FormatMessage(message::kWorkbookPartMissing, {entry}));
    }
    // The size the archive gives is checked before anything is unpacked, and unpacking ends
    // where it is passed: an archive made to unpack to far more is refused at once.
    zip_stat_t status;
    zip_stat_init(&status);
    // Stands in when the archive gives no size, so that Read still stops at kMaxPartBytes.
    std::size_t declared = kMaxPartBytes;
    if (zip_stat_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0, &status) == 0 &&
        (status.valid & ZIP_STAT_SIZE) != 0) {
        // Compared in libzip's 64-bit type before the cast below, which could cut a larger size
        // short. A part of exactly the limit passes.
        if (status.size > kMaxPartBytes) {
            throw ImportFileError(
                FormatMessage(message::kWorkbookPartTooLarge, {entry, kMaxPartMegabytes}));
        }
        declared = static_cast<std::size_t>(status.size);
    }
    zip_file_t* file = zip_fopen_index(m_archive.get(), static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        // A missing or wrong password gets its own message, as the user can act on it.
        const int error = zip_error_code_zip(zip_get_error(m_archive.get()));
        throw ImportFileError(FormatMessage(error == ZIP_ER_NOPASSWD || error == ZIP_ER_WRONGPASSWD
                                                ? message::kPasswordProtected
                                                : message::kNotAZipArchive));
    }
    // The entry now owns file and closes it. The constructor is private, so make_unique cannot be
    // used.
    return std::unique_ptr<ZipEntry>(new ZipEntry(file, std::move(entry), declared));
}

ZipEntry::ZipEntry(zip_file* file, std::string name, std::size_t declared)
    : m_file(file), m_name(std::move(name)), m_declared(declared) {}

ZipEntry::~ZipEntry() {
    zip_fclose(m_file);
}

std::size_t ZipEntry::Read(char* buffer, std::size_t size) {
    const zip_int64_t read = zip_fread(m_file, buffer, size);
    if (read < 0) {
        throw ImportFileError(FormatMessage(message::kNotAZipArchive));
    }
    const auto count = static_cast<std::size_t>(read);
    // m_read never exceeds m_declared, so the subtraction cannot wrap. With 100 bytes declared and
    // 90 read, a piece of 10 passes and one of 11 is refused.
    if (count > m_declared - m_read) {
        // More than the archive says the entry holds: damaged, or made to deceive.
        throw ImportFileError(FormatMessage(message::kNotAZipArchive));
    }
    m_read += count;
    return count;
}

} // namespace tavir
