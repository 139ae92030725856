#include "exchange/DelimitedText.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "exchange/ImportFileError.h"

#include <array>

namespace tavir {
namespace {

constexpr std::array<char, 3> kSeparators{'\t', ';', ','};
// Enough lines to see the separator past a few lines of a logger's preamble.
constexpr int kLinesToGuessFrom = 50;

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Past the line break at position (CR LF counts as one).
std::size_t SkipLineEnd(std::string_view text, std::size_t position) {
    if (text[position] == '\r' && position + 1 < text.size() && text[position + 1] == '\n') {
        return position + 2;
    }
    return position + 1;
}

// The line (counted from 1) that holds the position.
long long LineAt(std::string_view text, std::size_t position) {
    long long line = 1;
    for (std::size_t i = 0; i < position; i = IsLineEnd(text[i]) ? SkipLineEnd(text, i) : i + 1) {
        line += IsLineEnd(text[i]) ? 1 : 0;
    }
    return line;
}

} // namespace

char GuessSeparator(std::string_view text) {
    std::array<int, kSeparators.size()> linesWith{};
    std::array<bool, kSeparators.size()> inLine{};
    bool quoted = false;
    int lines = 0;
    const auto endLine = [&] {
        for (std::size_t k = 0; k < kSeparators.size(); ++k) {
            // Counts lines, not occurrences: "1,5;2,5;3,5" adds one each to semicolon and comma,
            // and the tie goes to the semicolon.
            linesWith[k] += inLine[k] ? 1 : 0;
            inLine[k] = false;
        }
        ++lines;
    };
    for (std::size_t i = 0; i < text.size() && lines < kLinesToGuessFrom; ++i) {
        const char c = text[i];
        if (c == '"') {
            // A doubled quote flips this twice and so leaves the state as it was.
            quoted = !quoted;
        } else if (!quoted && IsLineEnd(c)) {
            // One less than the next position, because the loop adds one itself.
            i = SkipLineEnd(text, i) - 1;
            endLine();
        } else if (!quoted) {
            for (std::size_t k = 0; k < kSeparators.size(); ++k) {
                inLine[k] = inLine[k] || c == kSeparators[k];
            }
        }
    }
    // Counts a last line that has no line end; after a finished line the flags are clear and this
    // adds nothing.
    endLine();
    std::size_t best = 0;
    for (std::size_t k = 1; k < kSeparators.size(); ++k) {
        if (linesWith[k] > linesWith[best]) {
            best = k;
        }
    }
    return kSeparators[best];
}

Sheet ReadDelimitedText(std::string_view text, char separator, std::size_t maxCells) {
    SheetBuilder sheet(maxCells);
    std::size_t row = 0;
    std::size_t column = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        SheetCell cell;
        if (text[i] == '"') {
            // A quoted field ends at a quote that is not doubled; what follows up to the
            // separator is kept as it stands. Without that quote the field would swallow the
            // rest of the file.
            const std::size_t opening = i++;
            for (;;) {
                if (i == text.size()) {
                    throw ImportFileError(
                        FormatMessage(message::kQuoteNotClosed, {LineAt(text, opening)}));
                }
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        cell.text += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell.text += text[i++];
            }
        }
        while (i < text.size() && text[i] != separator && !IsLineEnd(text[i])) {
            cell.text += text[i++];
        }
        if (!cell.text.empty()) {
            sheet.Put(row, column, std::move(cell));
        }
        if (i < text.size() && text[i] == separator) {
            ++i;
            ++column;
        } else if (i < text.size()) {
            i = SkipLineEnd(text, i);
            ++row;
            column = 0;
        }
    }
    return sheet.Take();
}

} // namespace tavir
