// Reading files to import values from: a data logger's text file and workbooks of both kinds
// near the limit of cells, the workbooks against libxml2's parse of their sheet's XML, and the
// refusal of an archive that unpacks to far more than the limit.

#include "AgainstParse.h"
#include "PeakMemory.h"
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

constexpr double kGoal = 3.0;
// A workbook's sheet is read as a stream: at most twice libxml2's parse of its part into a tree.
constexpr double kStreamGoal = 2.0;
// A date and four values a row: 500,000 cells, half the limit, and four times what a logger
// writing every quarter of an hour records in a year.
constexpr int kRows = 100'000;
constexpr int kValues = 4;
// What the bomb's one part unpacks to: more than any sheet may.
constexpr std::size_t kBombBytes = 600u * 1024 * 1024;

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

// Reads the workbook made of the parts, against the parse of the part that holds the sheet;
// with memory measured, also the peak memory of reading it in a fresh process against the size
// of that part, which reading the part whole would have needed on top of the cells.
void ReadWorkbook(benchmark::State& state, const std::string& name,
                  const std::vector<std::pair<std::string, std::string>>& parts,
                  const std::string& sheetPart, double goal = kGoal, bool measureMemory = false) {
    const BenchFolder folder;
    const std::string path = folder.File(name).string();
    if (!WriteZip(path, parts)) {
        state.SkipWithError("the workbook could not be written");
        return;
    }
    std::string sheetXml;
    for (const auto& [part, bytes] : parts) {
        sheetXml = part == sheetPart ? bytes : sheetXml;
    }
    const std::string xmlPath = folder.Write("sheet.xml", sheetXml);
    AgainstParse(
        state, "", [&] { return ReadSeconds(path, state); }, goal, xmlPath);
    if (measureMemory) {
        const double peak = PeakMemoryMiB("import", path);
        if (peak < 0.0) {
            state.SkipWithError("peak memory could not be measured");
            return;
        }
        const double part = static_cast<double>(sheetXml.size()) / (1024.0 * 1024.0);
        state.counters["peak_MiB"] = peak;
        state.counters["part_MiB"] = part;
        state.counters["peak_per_part"] = peak / part;
    }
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

// As the spreadsheet program writes a sheet of 100,000 rows: its content.xml unpacks to about
// 75 MB, more than a text file to import may have, and is read as a stream in bounded memory.
void ReadOdsWorkbook(benchmark::State& state) {
    std::string content =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
        R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
        R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" )"
        R"(xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0" )"
        R"(office:version="1.3"><office:body><office:spreadsheet>)"
        R"(<table:table table:name="Werte" table:style-name="ta1">)"
        R"(<table:table-column table:style-name="co1" table:number-columns-repeated="5" )"
        R"(table:default-cell-style-name="Default"/>)";
    for (int row = 0; row < kRows; ++row) {
        const int day = row % 28 + 1;
        const int month = row % 12 + 1;
        const std::string iso = "2026-" + std::string(month < 10 ? "0" : "") +
                                std::to_string(month) + "-" + (day < 10 ? "0" : "") +
                                std::to_string(day);
        content += R"(<table:table-row table:style-name="ro1"><table:table-cell )"
                   R"(table:style-name="ce1" office:value-type="date" office:date-value=")" +
                   iso + R"(" calcext:value-type="date"><text:p>)" + DateOf(row) +
                   "</text:p></table:table-cell>";
        for (int column = 0; column < kValues; ++column) {
            const std::string value = Value(row, column);
            std::string shown = value;
            shown[shown.find('.')] = ',';
            content += R"(<table:table-cell office:value-type="float" office:value=")" + value +
                       R"(" calcext:value-type="float"><text:p>)" + shown +
                       "</text:p></table:table-cell>";
        }
        content += "</table:table-row>";
    }
    content += R"(<table:table-row table:style-name="ro1" table:number-rows-repeated="948575">)"
               R"(<table:table-cell table:number-columns-repeated="1024"/></table:table-row>)"
               R"(</table:table></office:spreadsheet></office:body></office:document-content>)";
    ReadWorkbook(
        state, "logger.ods",
        {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", content}},
        "content.xml", kStreamGoal, true);
}

// The part unpacks to more than the limit of a part: refused by the size the archive gives,
// before anything is unpacked.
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
