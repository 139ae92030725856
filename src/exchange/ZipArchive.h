#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct zip;
struct zip_file;

namespace tavir {

// One entry of a zip archive, unpacked piece by piece, so that memory stays small whatever its
// size.
class ZipEntry {
public:
    ~ZipEntry();
    ZipEntry(const ZipEntry&) = delete;
    ZipEntry& operator=(const ZipEntry&) = delete;

    // Up to size bytes of the entry unpacked, 0 at its end. An entry that unpacks to more than
    // the archive claims for it is refused as damaged.
    std::size_t Read(char* buffer, std::size_t size);

private:
    friend class ZipArchive;
    ZipEntry(zip_file* file, std::string name, std::size_t declared);

    zip_file* m_file;
    std::string m_name;
    std::size_t m_declared;
    std::size_t m_read = 0;
};

// A zip archive opened read-only through libzip, from a regular file only. Every failure throws
// ImportFileError with a German reason.
class ZipArchive {
public:
    // path: the file name as the system spells it.
    explicit ZipArchive(const std::string& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Contains(std::string_view name) const;
    // The entry, to be read while the archive is open. One that the archive says unpacks to more
    // than kMaxPartBytes is refused before anything is unpacked.
    std::unique_ptr<ZipEntry> Open(std::string_view name) const;

private:
    struct Discard {
        void operator()(zip* archive) const;
    };
    std::unique_ptr<zip, Discard> m_archive;
};

} // namespace tavir
