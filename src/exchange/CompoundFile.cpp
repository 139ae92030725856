#include "exchange/CompoundFile.h"

#include <cstdint>

namespace tavir {
namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::size_t kHeaderFatEntries = 109;
constexpr std::size_t kEntryBytes = 128;

class Container {
public:
    explicit Container(std::string_view bytes) : m_bytes(bytes) {
        const std::uint32_t shift = Number(0x1E, 2);
        m_sectorBytes = shift == 9 || shift == 12 ? std::size_t{1} << shift : 0;
    }

    bool Valid() const { return m_sectorBytes != 0 && m_bytes.size() >= 512; }

    // Reads the entries of the directory, following its chain of sectors through the table of
    // sectors; a chain longer than the file has sectors is damaged and ends there.
    std::vector<std::string> EntryNames() const {
        const std::vector<std::uint32_t> table = SectorTable();
        std::vector<std::string> names;
        std::uint32_t sector = Number(0x30, 4);
        for (std::size_t step = 0; sector != kEndOfChain && step < SectorCount(); ++step) {
            const std::size_t start = SectorStart(sector);
            for (std::size_t entry = start; entry + kEntryBytes <= start + m_sectorBytes &&
                                            entry + kEntryBytes <= m_bytes.size();
                 entry += kEntryBytes) {
                if (std::string name = EntryName(entry); !name.empty()) {
                    names.push_back(std::move(name));
                }
            }
            sector = sector < table.size() ? table[sector] : kEndOfChain;
        }
        return names;
    }

private:
    std::uint32_t Number(std::size_t offset, std::size_t size) const {
        std::uint32_t value = 0;
        for (std::size_t k = size; k-- > 0;) {
            value = value << 8 |
                    (offset + k < m_bytes.size() ? static_cast<unsigned char>(m_bytes[offset + k])
                                                 : 0U);
        }
        return value;
    }

    std::size_t SectorCount() const { return m_bytes.size() / m_sectorBytes; }
    std::size_t SectorStart(std::uint32_t sector) const {
        return (static_cast<std::size_t>(sector) + 1) * m_sectorBytes;
    }

    // The next sector of each sector: the sectors of the table are listed in the header and,
    // for large files, in a chain of further sectors.
    std::vector<std::uint32_t> SectorTable() const {
        std::vector<std::uint32_t> tableSectors;
        for (std::size_t k = 0; k < kHeaderFatEntries; ++k) {
            tableSectors.push_back(Number(0x4C + 4 * k, 4));
        }
        const std::size_t perSector = m_sectorBytes / 4 - 1;
        std::uint32_t more = Number(0x44, 4);
        for (std::size_t step = 0; more != kEndOfChain && step < SectorCount(); ++step) {
            const std::size_t start = SectorStart(more);
            for (std::size_t k = 0; k < perSector; ++k) {
                tableSectors.push_back(Number(start + 4 * k, 4));
            }
            more = Number(start + 4 * perSector, 4);
        }
        std::vector<std::uint32_t> table;
        for (const std::uint32_t sector : tableSectors) {
            const std::size_t start = SectorStart(sector);
            if (sector >= SectorCount() || start >= m_bytes.size()) {
                continue; // unused slot
            }
            for (std::size_t k = 0; k < m_sectorBytes / 4; ++k) {
                table.push_back(Number(start + 4 * k, 4));
            }
        }
        return table;
    }

    // The name of a used entry, in UTF-16 with its length in bytes after it.
    std::string EntryName(std::size_t entry) const {
        const std::size_t length = Number(entry + 0x40, 2);
        std::string name;
        for (std::size_t k = 0; k + 2 < length && k < 64; k += 2) {
            const std::uint32_t unit = Number(entry + k, 2);
            name += unit < 0x80 ? static_cast<char>(unit) : '?';
        }
        return name;
    }

    std::string_view m_bytes;
    std::size_t m_sectorBytes = 0;
};

} // namespace

std::vector<std::string> CompoundFileEntryNames(std::string_view bytes) {
    const Container container(bytes);
    return container.Valid() ? container.EntryNames() : std::vector<std::string>();
}

} // namespace tavir
