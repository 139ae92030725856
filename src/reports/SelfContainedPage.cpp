/*
 * Turns a page that refers to script files into one that carries them. The page is copied from
 * left to right into a new string: text between matching elements goes over as it is, and each
 * known script element is exchanged for one built from the file on disk. Because the search works
 * on plain text rather than a parsed tree, the element has to begin exactly as kMarker spells it.
 * A file that cannot be read ends the whole run with an exception, so no half-converted page is
 * returned.
 */
#include "reports/SelfContainedPage.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"
#include "document/PathText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tavir {
namespace {

// Holds the opening quote of the value too, so the script's name starts right behind a match. The
// attribute must be the first one of the element.
constexpr std::string_view kMarker = "<script data-tavir-skript=\"";
constexpr std::string_view kScriptEnd = "</script>";
constexpr std::string_view kNonce = " nonce=\"";

// Only these two names ever become a path below the program folder; another name in the page makes
// no file be opened.
bool IsKnownScript(std::string_view name) {
    const std::array known{std::string_view(kChartLibraryFile), std::string_view(kChartScriptFile)};
    return std::find(known.begin(), known.end(), name) != known.end();
}

// Binary mode keeps the file's bytes and line ends as they are on every platform.
std::string ReadScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A stream that did not open yields no characters instead of an error, so without this test a
    // missing file would pass for an empty script.
    if (!in.is_open() || in.bad()) {
        throw std::runtime_error(FormatMessage(message::kScriptFileMissing, {PathText(file)}));
    }
    return text;
}

// The nonce attribute of a start tag, with its leading blank; empty when it has none.
std::string_view NonceAttribute(std::string_view startTag) {
    const std::size_t start = startTag.find(kNonce);
    // Passes npos on when there is no nonce, so one test below covers both a missing attribute and
    // a missing closing quote. From a tag text of " nonce="ab12" the result is nonce="ab12" with
    // the blank before it.
    const std::size_t end =
        start == std::string_view::npos ? start : startTag.find('"', start + kNonce.size());
    return end == std::string_view::npos ? std::string_view()
                                         : startTag.substr(start, end + 1 - start);
}

// Inside a script element the HTML parser ends the script at "</script" in any letter case,
// wherever it stands in the JavaScript; "<\/" means the same to JavaScript. The element keeps
// the nonce, without which the page does not run it.
std::string ScriptElement(std::string_view script, std::string_view nonce) {
    std::string element = "<script";
    element += nonce;
    element += '>';
    for (std::size_t i = 0; i < script.size(); ++i) {
        element += script[i];
        // The seventh character after '<' is the last letter of "script", hence i + 7 must still
        // lie inside the text.
        if (script[i] == '<' && i + 7 < script.size() && script[i + 1] == '/') {
            std::string word(script.substr(i + 2, 6));
            std::transform(word.begin(), word.end(), word.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (word == "script") {
                // Goes between the '<' already written and the '/' the next round writes: </SCRIPT
                // becomes <\/SCRIPT, with its letter case kept.
                element += '\\';
            }
        }
    }
    element += kScriptEnd;
    return element;
}

} // namespace

std::string MakeSelfContained(std::string_view html, const std::filesystem::path& programFolder) {
    std::string page;
    std::size_t done = 0;
    for (std::size_t start = html.find(kMarker); start != std::string_view::npos;
         start = html.find(kMarker, done)) {
        const std::size_t nameStart = start + kMarker.size();
        const std::size_t nameEnd = html.find('"', nameStart);
        const std::size_t end =
            nameEnd == std::string_view::npos ? nameEnd : html.find(kScriptEnd, nameEnd);
        // An element that is never closed ends the search; it and all that follows are copied
        // unchanged after the loop.
        if (end == std::string_view::npos) {
            break;
        }
        const std::string_view name = html.substr(nameStart, nameEnd - nameStart);
        if (!IsKnownScript(name)) {
            // An element with an unknown name is copied whole, its end tag included.
            page += html.substr(done, end + kScriptEnd.size() - done);
        } else {
            page += html.substr(done, start - done);
            // The text handed on for the nonce runs from the quote that closes the name up to the
            // '>' of the start tag, so nothing from the script's body can be taken for a nonce.
            page += ScriptElement(
                ReadScript(programFolder / std::string(name)),
                NonceAttribute(html.substr(nameEnd, html.find('>', nameEnd) - nameEnd)));
        }
        // Moves past the end tag in both cases; the next search starts here, so no part is copied
        // twice.
        done = end + kScriptEnd.size();
    }
    page += html.substr(done);
    return page;
}

} // namespace tavir
