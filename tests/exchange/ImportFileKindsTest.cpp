// Files a user may choose for an import besides plain text and workbooks: what the spreadsheet
// program writes as "Unicode text", old and password-protected workbooks, flat XML spreadsheets,
// and things that are no regular files at all. tests/data/import holds the spreadsheet program's
// own files (make-import-files.py writes them again).

#include "ExchangeFixture.h"
#include "WorkbookFiles.h"

#include "document/Messages.h"
#include "exchange/CompoundFile.h"
#include "exchange/ImportFile.h"
#include "exchange/ImportFileError.h"
#include "exchange/TextEncoding.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

namespace tavir {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

fs::path DataFile(const std::string& name) {
    return fs::path(TAVIR_SOURCE_DIR) / "tests/data/import" / name;
}

// The cells of the first sheet, or the message that refuses the file.
std::variant<Rows, std::string> Outcome(const fs::path& path) {
    try {
        const C_ImportFile file(path.string(), path.filename().string());
        if (file.IsWorkbook()) {
            file.SheetNames();
        }
        return TableOfSheet(file.Read(0), Dezimaltrennzeichen::Komma).rows;
    } catch (const ImportFileError& error) {
        return std::string(error.what());
    }
}

std::string Refused(const fs::path& path, int reason, long long line = 0) {
    return FormatMessage(6002, {path.filename().string(),
                                line > 0 ? FormatMessage(reason, {line}) : FormatMessage(reason)});
}

void PutLittleEndian(std::string& bytes, std::size_t offset, std::uint32_t value,
                     std::size_t size = 4) {
    for (std::size_t k = 0; k < size; ++k) {
        bytes[offset + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
    }
}

// The smallest container with the entries named: a header, one sector of the sector table and
// one of the directory, as a workbook saved with a password has it around its encrypted parts.
std::string CompoundFile(const std::vector<std::string>& names) {
    std::string bytes(3 * 512, '\0');
    bytes.replace(0, kCompoundFileSignature.size(), kCompoundFileSignature);
    PutLittleEndian(bytes, 0x1A, 3, 2);      // major version
    PutLittleEndian(bytes, 0x1C, 0xFFFE, 2); // byte order
    PutLittleEndian(bytes, 0x1E, 9, 2);      // sectors of 512 bytes
    PutLittleEndian(bytes, 0x2C, 1);         // one sector of the sector table
    PutLittleEndian(bytes, 0x30, 1);         // the directory in sector 1
    PutLittleEndian(bytes, 0x44, 0xFFFFFFFE);
    for (std::size_t k = 0; k < 109; ++k) {
        PutLittleEndian(bytes, 0x4C + 4 * k, k == 0 ? 0 : 0xFFFFFFFF);
    }
    const std::size_t table = 512;
    PutLittleEndian(bytes, table, 0xFFFFFFFD);     // sector 0 holds the table
    PutLittleEndian(bytes, table + 4, 0xFFFFFFFE); // the directory ends in sector 1
    for (std::size_t entry = 0; entry < names.size() && entry < 4; ++entry) {
        const std::size_t start = 1024 + 128 * entry;
        for (std::size_t k = 0; k < names[entry].size(); ++k) {
            bytes[start + 2 * k] = names[entry][k];
        }
        PutLittleEndian(bytes, start + 0x40,
                        static_cast<std::uint32_t>(2 * names[entry].size() + 2), 2);
        bytes[start + 0x42] = static_cast<char>(entry == 0 ? 5 : 2);
    }
    return bytes;
}

// What the spreadsheet program writes is read or named for what it is, with what to do.
TEST(ImportFileKindsTest, EachKindOfFileIsReadOrNamedForWhatItIs) {
    ScratchFolder folder;
    const Rows values{{"Monat", "Entnahme"}, {"Jan", "1,5"}, {"Feb", "2"}, {"März", "3,25"}};
    const fs::path encrypted = folder / "geschuetzt.xlsx";
    std::ofstream(encrypted, std::ios::binary)
        << CompoundFile({"Root Entry", "EncryptionInfo", "EncryptedPackage"});
    const fs::path flatAsText = folder / "tabelle.xml";
    fs::copy_file(DataFile("werte.fods"), flatAsText);
    const fs::path pipe = folder / "pipe.csv";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const fs::path subfolder = folder / "ordner.csv";
    fs::create_directory(subfolder);
    const fs::path quote = folder / "anfuehrung.csv";
    std::ofstream(quote, std::ios::binary) << "Monat;Wert\nJan;1\n\"Feb;2\nMär;3\n";

    const struct {
        fs::path path;
        std::variant<Rows, std::string> outcome;
    } cases[] = {
        {DataFile("werte.ods"), values},
        {DataFile("werte.xlsx"), values},
        {DataFile("unicode.txt"), values},
        {DataFile("werte.xls"), Refused("werte.xls", 6031)},
        {encrypted, Refused(encrypted, 6032)},
        {DataFile("geschuetzt.ods"), Refused("geschuetzt.ods", 6032)},
        {DataFile("werte.fods"), Refused("werte.fods", 6033)},
        {flatAsText, Refused(flatAsText, 6033)},
        // Opened without waiting for a program to write into the pipe.
        {pipe, Refused(pipe, 6030)},
        {subfolder, Refused(subfolder, 6030)},
        {quote, Refused(quote, 6035, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.filename().string());
        EXPECT_EQ(Outcome(c.path), c.outcome);
    }
}

// Before a part was read as a stream, a sheet whose part unpacked to more than 64 MB was refused,
// though the same values as text were read: such a sheet now counts by its cells alone.
TEST(ImportFileKindsTest, SheetWhosePartUnpacksToMoreThanTextMayHaveIsRead) {
    ScratchFolder folder;
    std::string tables = R"(<table:table table:name="Werte">)";
    const std::string row =
        R"(<table:table-row table:style-name="ro1"><table:table-cell table:style-name="ce1" )"
        R"(office:value-type="float" office:value="12.5" calcext:value-type="float">)"
        R"(<text:p>12,5</text:p></table:table-cell></table:table-row>)";
    constexpr std::size_t kRows = 70 * 1024 * 1024 / 190;
    tables.reserve(kRows * row.size() + 100);
    for (std::size_t k = 0; k < kRows; ++k) {
        tables += row;
    }
    tables += "</table:table>";
    ZipParts parts = OdsParts(tables);
    ASSERT_GT(parts.back().second.size(), std::size_t{64} * 1024 * 1024);
    // The calcext prefix of the spreadsheet program's own attributes.
    parts.back().second.replace(parts.back().second.find("xmlns:office"), 0,
                                "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:"
                                "calc:xmlns:calcext:1.0\" ");
    const fs::path path = folder / "gross.ods";
    ASSERT_NO_FATAL_FAILURE(WriteZip(path, parts));
    const auto outcome = Outcome(path);
    ASSERT_TRUE(std::holds_alternative<Rows>(outcome)) << std::get<std::string>(outcome);
    const Rows& rows = std::get<Rows>(outcome);
    EXPECT_EQ(rows.size(), kRows);
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"12,5"}));
}

TEST(ImportFileKindsTest, Utf16WithByteOrderMarkIsText) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {std::string("\xFF\xFE"
                     "M\0\xE4\0r\0z\0\t\0"
                     "1\0",
                     14),
         "März\t1"},
        {std::string("\xFE\xFF\0M\0\xE4\0r\0z", 10), "März"},
        // A pair of surrogates is one character; a lone one and an odd last byte are none.
        {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
        {std::string("\xFF\xFE\x00\xD8x\0", 6), "\xEF\xBF\xBDx"},
        {std::string("\xFF\xFEx\0y", 5), "x\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeTextFile(c.bytes), c.text) << c.text;
    }
}

} // namespace
} // namespace tavir
