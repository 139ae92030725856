// The overview as a workbook, through libxlsxwriter.

#include "app/Program.h"
#include "batch/UebersichtTabelle.h"
#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/XmlError.h"

#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <fstream>
#include <iterator>
#include <map>

namespace tavir {
namespace {

// The most characters a cell of a workbook holds.
constexpr std::size_t kCellCharacters = 32767;

[[noreturn]] void ThrowWorkbookError(lxw_error error) {
    throw XmlError(FormatMessage(message::kWorkbookFailed, {lxw_strerror(error)}));
}

void Check(lxw_error error) {
    if (error != LXW_NO_ERROR) {
        ThrowWorkbookError(error);
    }
}

// At most kCellCharacters characters of UTF-8 text, cut between characters.
std::string FittingCell(const std::string& text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && ++characters > kCellCharacters) {
            return text.substr(0, i);
        }
    }
    return text;
}

// The formats of the sheet, made once each: the workbook keeps them until it is closed.
class Formats {
public:
    explicit Formats(lxw_workbook* workbook) : workbook_(workbook) {
        header_ = workbook_add_format(workbook_);
        format_set_bold(header_);
    }
    lxw_format* Header() const { return header_; }
    // "0" for whole numbers, "#,##0.00" for two decimals: the spreadsheet shows its own
    // separators.
    lxw_format* Number(int decimals) {
        lxw_format*& format = numbers_[decimals];
        if (!format) {
            format = workbook_add_format(workbook_);
            format_set_num_format(
                format, decimals == 0 ? "0" : ("#,##0." + std::string(decimals, '0')).c_str());
        }
        return format;
    }

private:
    lxw_workbook* workbook_;
    lxw_format* header_;
    std::map<int, lxw_format*> numbers_;
};

void WriteSheet(lxw_workbook* workbook, const std::vector<UebersichtZeile>& zeilen) {
    lxw_worksheet* sheet =
        workbook_add_worksheet(workbook, MessageText(message::kSheetName).data());
    Formats formats(workbook);
    const std::vector<UebersichtSpalte> spalten = UebersichtSpalten();
    for (lxw_col_t column = 0; column < spalten.size(); ++column) {
        Check(worksheet_set_column(sheet, column, column, spalten[column].breite, nullptr));
        Check(worksheet_write_string(sheet, 0, column, spalten[column].titel.c_str(),
                                     formats.Header()));
    }
    lxw_row_t row = 0;
    for (const UebersichtZeile& zeile : zeilen) {
        ++row;
        const std::vector<UebersichtZelle> zellen = UebersichtZellen(zeile);
        for (lxw_col_t column = 0; column < zellen.size(); ++column) {
            const UebersichtZelle& zelle = zellen[column];
            if (zelle.zahl) {
                Check(worksheet_write_number(sheet, row, column, *zelle.zahl,
                                             formats.Number(zelle.nachkommastellen)));
            } else if (!zelle.text.empty()) {
                Check(worksheet_write_string(sheet, row, column, FittingCell(zelle.text).c_str(),
                                             nullptr));
            }
        }
    }
    worksheet_freeze_panes(sheet, 1, 0);
    Check(worksheet_autofilter(sheet, 0, 0, row, static_cast<lxw_col_t>(spalten.size() - 1)));
}

std::string ReadAll(const QString& path) {
    std::ifstream in(ToPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

std::string UebersichtXlsx(const std::vector<UebersichtZeile>& zeilen) {
    // The library writes a file by name; it is made in a folder of its own and handed on as
    // bytes, so the target is replaced the safe way like every file the program writes.
    const QTemporaryDir folder;
    if (!folder.isValid()) {
        ThrowWorkbookError(LXW_ERROR_CREATING_TMPFILE);
    }
    const QString path = folder.filePath(QStringLiteral("uebersicht.xlsx"));
    lxw_workbook* workbook = workbook_new(ToPath(path).string().c_str());
    if (!workbook) {
        ThrowWorkbookError(LXW_ERROR_CREATING_XLSX_FILE);
    }
    try {
        WriteSheet(workbook, zeilen);
    } catch (...) {
        workbook_close(workbook);
        throw;
    }
    Check(workbook_close(workbook));
    return ReadAll(path);
}

} // namespace tavir
