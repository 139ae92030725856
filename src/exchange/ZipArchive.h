#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct zip;

namespace tavir {

// A zip archive opened read-only through libzip. Every failure throws ImportFileError with a
// German reason.
class ZipArchive {
public:
    // path: the file name as the system spells it.
    explicit ZipArchive(const std::string& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Contains(std::string_view name) const;
    // The entry unpacked, read up to kMaxImportBytes: an entry that unpacks to more is refused,
    // whatever size the archive claims for it.
    std::string Read(std::string_view name) const;

private:
    struct Discard {
        void operator()(zip* archive) const;
    };
    std::unique_ptr<zip, Discard> m_archive;
};

} // namespace tavir
