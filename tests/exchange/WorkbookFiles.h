#pragma once

#include <gtest/gtest.h>

#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace tavir {

using ZipParts = std::vector<std::pair<std::string, std::string>>;

// Writes the parts into a zip archive, compressed as spreadsheets write their workbooks.
inline void WriteZip(const std::filesystem::path& path, const ZipParts& parts) {
    int error = 0;
    // ZIP_TRUNCATE drops whatever an existing archive at this path held, so no old parts mix with
    // the new ones.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr) << error;
    for (const auto& [name, bytes] : parts) {
        // The last argument 0 leaves the bytes with the caller: libzip neither copies nor frees
        // them, so parts must stay alive until zip_close.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0) << name;
    }
    // Compression and writing happen here, so a failure to write the file shows up only in this
    // result.
    ASSERT_EQ(zip_close(archive), 0);
}

// The bytes of a zip archive of one entry that gives the size unpacked as declared, whatever the
// bytes unpack to: an archive built to deceive.
inline std::string ZipDeclaringSize(const std::filesystem::path& path, const std::string& name,
                                    const std::string& bytes, std::uint32_t declared) {
    WriteZip(path, {{name, bytes}});
    std::ifstream in(path, std::ios::binary);
    std::string archive{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto setSize = [&](std::size_t offset) {
        for (std::size_t k = 0; k < 4; ++k) {
            archive.at(offset + k) = static_cast<char>((declared >> (8 * k)) & 0xFF);
        }
    };
    // The size in the entry's own header and in the archive's directory.
    setSize(22);
    setSize(archive.find("PK\x01\x02") + 24);
    return archive;
}

// The parts of an .xlsx workbook with the sheets (name and the XML of its sheetData) and, when
// given, the shared strings (the si elements) and styles (numFmts and cellXfs).
inline ZipParts XlsxParts(const std::vector<std::pair<std::string, std::string>>& sheets,
                          const std::string& sharedStrings = {}, const std::string& styles = {},
                          const std::string& workbookProperties = {}) {
    const std::string main =
        R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    std::string workbook =
        "<workbook" + main +
        R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)" +
        workbookProperties + "<sheets>";
    std::string relationships =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    ZipParts parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // One number ties a sheet together: index 0 gives sheetId 1, rId1 and sheet1.xml. The rId
        // in the workbook must match the one in the relationships, or the sheet name would lead to
        // no part.
        const std::string number = std::to_string(i + 1);
        workbook += "<sheet name=\"" + sheets[i].first + "\" sheetId=\"" + number +
                    "\" r:id=\"rId" + number + "\"/>";
        relationships += "<Relationship Id=\"rId" + number +
                         "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                         "relationships/worksheet\" Target=\"worksheets/sheet" +
                         number + ".xml\"/>";
        parts.emplace_back("xl/worksheets/sheet" + number + ".xml",
                           "<worksheet" + main + "><sheetData>" + sheets[i].second +
                               "</sheetData></worksheet>");
    }
    parts.emplace_back("xl/workbook.xml", workbook + "</sheets></workbook>");
    parts.emplace_back("xl/_rels/workbook.xml.rels", relationships + "</Relationships>");
    // Without shared strings or styles the part is left out altogether rather than written empty.
    if (!sharedStrings.empty()) {
        parts.emplace_back("xl/sharedStrings.xml", "<sst" + main + ">" + sharedStrings + "</sst>");
    }
    if (!styles.empty()) {
        parts.emplace_back("xl/styles.xml", "<styleSheet" + main + ">" + styles + "</styleSheet>");
    }
    return parts;
}

// The parts of an .ods workbook whose spreadsheet holds the tables (table:table elements).
inline ZipParts OdsParts(const std::string& tables) {
    // The mimetype entry comes first, as OpenDocument packages expect, and WriteZip keeps the
    // order. The tables may use the prefixes office, table and text, which are bound on the root
    // element here.
    return {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
            {"content.xml", R"(<office:document-content )"
                            R"(xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
                            R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
                            R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">)"
                            R"(<office:body><office:spreadsheet>)" +
                                tables +
                                "</office:spreadsheet></office:body></office:document-content>"}};
}

} // namespace tavir
