// Reading files to import values from: a data logger's text file and workbooks of both kinds
// near the limit of cells, the workbooks against libxml2's parse of their sheet's XML, and the
// refusal of an archive that unpacks to far more than the limit.

#include "AgainstParse.h"
#include "ReportOnDisk.h"

#include "exchange/ImportFile.h"
#include "exchange/ImportFileError.h"

#include <benchmark/benchmark.h>
#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace tavir {
namespace {

// Each benchmark builds its input in memory, writes it to a BenchFolder and times C_ImportFile
// opening and reading it. Value and DateOf derive cell contents from row and column alone, so
// repeated runs read the same data. The workbooks are packed by WriteZip and passed through
// ReadWorkbook to AgainstParse, which reports kGoal beside the measured ratio but does not fail a
// slower run. The text file has no parse to compare with, and the archive of blanks must end in an
// ImportFileError.
constexpr double kGoal = 3.0;
// A date and four values a row: 500,000 cells, half the limit, and four times what a logger
// writing every quarter of an hour records in a year.
constexpr int kRows = 100'000;
// Other places depend on this count: the header in ReadLoggerText names four columns,
// ReadOdsWorkbook pads each row to 1 + 4 + 1019 = 1024 cells, and ReadXlsxWorkbook forms
// one-letter column names from B on, which end at Z after 25 values.
constexpr int kValues = 4;
// What the bomb's one part unpacks to.
constexpr std::size_t kBombBytes = 256u * 1024 * 1024;

// The fraction is not padded: row 205, column 2 gives (1435 + 26) % 1000 = 461 and 205 % 100 = 5,
// so "461.5".
std::string Value(int row, int column) {
    return std::to_string((row * 7 + column * 13) % 1000) + "." + std::to_string(row % 100);
}

// The day stays within 1 to 28, so it exists in whichever month it meets; row 30 gives "3.7.2026".
// The dates are therefore not in ascending order.
std::string DateOf(int row) {
    return std::to_string(row % 28 + 1) + "." + std::to_string(row % 12 + 1) + ".2026";
}

bool WriteZip(const std::string& path,
              const std::vector<std::pair<std::string, std::string>>& parts) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        return false;
    }
    for (const auto& [name, bytes] : parts) {
        // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
        // zip_close. The bytes must stay alive until then, which is why the loop binds references
        // into parts and not copies.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_discard(archive);
            return false;
        }
    }
    // Compressing and writing happen here, so a full disk or an unwritable path shows up only in
    // this result.
    return zip_close(archive) == 0;
}

// Reads the file's first sheet once per iteration; the seconds, negative when it was refused.
double ReadSeconds(const std::string& path, benchmark::State& state) {
    const auto start = BenchClock::now();
    try {
        // The file and the sheet live inside the try block, so freeing them is part of the
        // measured time, just as ParseSeconds includes freeing its tree.
        const C_ImportFile file(path, "bench");
        const Sheet sheet = file.Read(0);
        benchmark::DoNotOptimize(sheet.rows.data());
    } catch (const ImportFileError& error) {
        state.SkipWithError(error.what());
        return -1.0;
    }
    return SecondsSince(start);
}

void ReadLoggerText(benchmark::State& state) {
    std::string text = "Datum;Pegel;Entnahme;Temperatur;Leitfaehigkeit\r\n";
    for (int row = 0; row < kRows; ++row) {
        text += DateOf(row);
        for (int column = 0; column < kValues; ++column) {
            text += ';' + Value(row, column);
        }
        text += "\r\n";
    }
    const BenchFolder folder;
    const std::string path = folder.Write("logger.csv", text);
    double measured = 0.0;
    for (auto _ : state) {
        const double seconds = ReadSeconds(path, state);
        // ReadSeconds has already marked the benchmark as skipped with the reader's message.
        if (seconds < 0.0) {
            return;
        }
        measured += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["ms"] = measured / static_cast<double>(state.iterations()) * 1000.0;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Reads the workbook made of the parts, against the parse of the part that holds the sheet.
void ReadWorkbook(benchmark::State& state, const std::string& name,
                  const std::vector<std::pair<std::string, std::string>>& parts,
                  const std::string& sheetPart) {
    const BenchFolder folder;
    const std::string path = folder.File(name).string();
    if (!WriteZip(path, parts)) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    std::string sheetXml;
    for (const auto& [part, bytes] : parts) {
        // If no part has the name sheetPart, this stays empty, the parse in AgainstParse fails and
        // the benchmark is skipped.
        sheetXml = part == sheetPart ? bytes : sheetXml;
    }
    // The sheet is stored unpacked for the baseline, so the parse is timed without decompression
    // while the workbook's time includes it. The throughput also counts these unpacked bytes, not
    // the size of the archive.
    const std::string xmlPath = folder.Write("sheet.xml", sheetXml);
    AgainstParse(
        state, "", [&] { return ReadSeconds(path, state); }, kGoal, xmlPath);
}

void ReadXlsxWorkbook(benchmark::State& state) {
    const std::string main =
        R"( xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")";
    std::string sheet = "<worksheet" + main + "><sheetData>";
    for (int row = 0; row < kRows; ++row) {
        const std::string number = std::to_string(row + 1);
        // Style index 1 picks the second xf in styles.xml, whose built-in number format 14 is a
        // date; without it the cell would be a plain number. The day numbers run through 365
        // consecutive days and then start again.
        sheet += "<row r=\"" + number + "\"><c r=\"A" + number + "\" s=\"1\"><v>" +
                 std::to_string(46023 + row % 365) + "</v></c>";
        for (int column = 0; column < kValues; ++column) {
            sheet += "<c r=\"" + std::string(1, static_cast<char>('B' + column)) + number +
                     "\"><v>" + Value(row, column) + "</v></c>";
        }
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    // The reader gets from the sheet's name to its XML through r:id "rId1" and the relationship of
    // that Id, whose target is relative to xl/. These names and the part's path must change
    // together.
    ReadWorkbook(
        state, "logger.xlsx",
        {{"xl/workbook.xml",
          "<workbook" + main +
              R"( xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
              R"(<sheets><sheet name="Werte" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
         {"xl/_rels/workbook.xml.rels",
          R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
          R"(<Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)"},
         {"xl/styles.xml", "<styleSheet" + main +
                               R"(><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs>)"
                               R"(</styleSheet>)"},
         {"xl/worksheets/sheet1.xml", sheet}},
        "xl/worksheets/sheet1.xml");
}

void ReadOdsWorkbook(benchmark::State& state) {
    std::string content =
        R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
        R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
        R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body>)"
        R"(<office:spreadsheet><table:table table:name="Werte">)";
    for (int row = 0; row < kRows; ++row) {
        // The typed date is the same in each row; only the displayed text follows DateOf.
        content += R"(<table:table-row><table:table-cell office:value-type="date" )"
                   R"(office:date-value="2026-03-15"><text:p>)" +
                   DateOf(row) + "</text:p></table:table-cell>";
        for (int column = 0; column < kValues; ++column) {
            const std::string value = Value(row, column);
            content += R"(<table:table-cell office:value-type="float" office:value=")" + value +
                       R"("><text:p>)" + value + "</text:p></table:table-cell>";
        }
        content += R"(<table:table-cell table:number-columns-repeated="1019"/></table:table-row>)";
    }
    // With the 100,000 filled rows the table declares 1,048,575 rows of 1024 cells, over a
    // billion, of which 500,000 hold values. Expanding the repeats cell by cell would swamp the
    // measurement.
    content += R"(<table:table-row table:number-rows-repeated="948575">)"
               R"(<table:table-cell table:number-columns-repeated="1024"/></table:table-row>)"
               R"(</table:table></office:spreadsheet></office:body></office:document-content>)";
    ReadWorkbook(
        state, "logger.ods",
        {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}},
        "content.xml");
}

// The part unpacks to four times the limit; reading stops at the limit.
void RefuseZipBomb(benchmark::State& state) {
    const BenchFolder folder;
    const std::string path = folder.File("bombe.ods").string();
    // A run of one repeated byte deflates to a tiny fraction of its size, so the archive on disk
    // stays small.
    if (!WriteZip(path, {{"content.xml", std::string(kBombBytes, ' ')}})) {
        state.SkipWithError("the archive could not be written");
        return;
    }
    for (auto _ : state) {
        const auto start = BenchClock::now();
        bool refused = false;
        try {
            // An ImportFileError from either the constructor or Read counts as the refusal; the
            // time includes throwing it and unwinding.
            C_ImportFile(path, "bombe.ods").Read(0);
        } catch (const ImportFileError&) {
            refused = true;
        }
        if (!refused) {
            state.SkipWithError("the bomb was read");
            return;
        }
        state.SetIterationTime(SecondsSince(start));
    }
}

} // namespace

// The fixed iteration count keeps the library from calling a function again with growing counts,
// which would build and write its input each time. Manual time makes it report what
// SetIterationTime received.
BENCHMARK(ReadLoggerText)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(ReadXlsxWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(ReadOdsWorkbook)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(RefuseZipBomb)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace tavir
