// A file chosen for import, whatever its bytes: a text file or a workbook (.xlsx, .ods) gives
// its sheets' cells within the bound, or a German reason why it cannot be read; nothing else.

#include "exchange/ImportFile.h"
#include "exchange/ImportFileError.h"
#include "exchange/ImportNumber.h"
#include "exchange/SheetCells.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace tavir {
namespace {

// The readers open files by name: each input is written to the same file of this process.
const std::string& InputFile() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("tavir-import-" + std::to_string(getpid())))
            .string();
    return path;
}

void RequireBoundedSheet(const Sheet& sheet) {
    std::size_t cells = 0;
    for (const auto& row : sheet.rows) {
        cells += std::max<std::size_t>(row.size(), 1);
    }
    if (cells > kMaxImportCells) {
        std::cerr << "sheet of " << cells << " cells read\n";
        std::abort();
    }
}

} // namespace
} // namespace tavir

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Named first, so that the name outlives the removal at the end.
    tavir::InputFile();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove(tavir::InputFile(), ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavir;
    {
        std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        const C_ImportFile file(InputFile(), "eingabe");
        const std::size_t sheets = file.IsWorkbook() ? file.SheetNames().size() : 1;
        for (std::size_t sheet = 0; sheet < std::min<std::size_t>(sheets, 3); ++sheet) {
            const Sheet cells = file.Read(sheet);
            RequireBoundedSheet(cells);
            TableOfSheet(cells, Dezimaltrennzeichen::Komma);
            TableOfSheet(cells, Dezimaltrennzeichen::Punkt);
        }
    } catch (const ImportFileError&) {
        // The reason the dialog shows.
    }
    return 0;
}
