/*
 * Gives report stylesheets a way to mark overlong words so that a page can break them.
 * LongWordRuns cuts the text by position, and Umbrechbar turns the runs into text nodes and spans,
 * telling the two kinds apart by nothing but their alternation. The nodes live in a fragment owned
 * by the running transformation.
 */
#include "reports/BreakableText.h"

#include <libxml/xpathInternals.h>
#include <libxslt/extensions.h>
#include <libxslt/xsltInternals.h>

#include <string>

namespace tavir {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Characters, not bytes: a UTF-8 continuation byte starts no character.
bool StartsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

const xmlChar* Utf8(std::string_view text) {
    return reinterpret_cast<const xmlChar*>(text.data());
}

} // namespace

// The runs are views into text and need its buffer to live on. "ab ", a word of 21 letters and "
// c" come back as these three runs; the blanks stay with the ordinary text.
std::vector<std::string_view> LongWordRuns(std::string_view text) {
    std::vector<std::string_view> runs;
    std::size_t plainStart = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (IsBlank(text[at])) {
            ++at;
            continue;
        }
        const std::size_t wordStart = at;
        std::size_t characters = 0;
        for (; at < text.size() && !IsBlank(text[at]); ++at) {
            characters += StartsCharacter(text[at]) ? 1 : 0;
        }
        if (characters > kLongWord) {
            // Added even when empty, as before a long word at the very start, because the caller
            // counts on the alternation.
            runs.push_back(text.substr(plainStart, wordStart - plainStart));
            runs.push_back(text.substr(wordStart, at - wordStart));
            plainStart = at;
        }
    }
    // No empty run is added after a final long word, but an empty text still gives one empty run.
    if (plainStart < text.size() || runs.empty()) {
        runs.push_back(text.substr(plainStart));
    }
    return runs;
}

void Umbrechbar(xmlXPathParserContext* parser, int argumentCount) {
    if (argumentCount != 1) {
        xmlXPathSetArityError(parser);
        return;
    }
    xmlChar* popped = xmlXPathPopString(parser);
    const std::string text(popped ? reinterpret_cast<const char*>(popped) : "");
    xmlFree(popped);
    xsltTransformContext* transform = xsltXPathGetTransformContext(parser);
    xmlDoc* fragment = transform ? xsltCreateRVT(transform) : nullptr;
    if (!fragment) {
        xmlXPathSetError(parser, XPATH_MEMORY_ERROR);
        return;
    }
    // The transformation now frees the fragment. The node set merely points to its nodes, so
    // freeing it here would leave the result dangling.
    xsltRegisterLocalRVT(transform, fragment);
    xmlNodeSet* nodes = xmlXPathNodeSetCreate(nullptr);
    bool longWord = false;
    for (const std::string_view run : LongWordRuns(text)) {
        xmlNode* node = nullptr;
        if (longWord) {
            node = xmlNewDocNode(fragment, nullptr, Utf8("span"), nullptr);
            xmlNewProp(node, Utf8("class"), Utf8("lang"));
            xmlAddChild(node, xmlNewDocTextLen(fragment, Utf8(run), static_cast<int>(run.size())));
        } else if (!run.empty()) {
            node = xmlNewDocTextLen(fragment, Utf8(run), static_cast<int>(run.size()));
        }
        if (node) {
            xmlAddChild(reinterpret_cast<xmlNode*>(fragment), node);
            xmlXPathNodeSetAdd(nodes, node);
        }
        // Switches for an empty run as well, though that one made no node.
        longWord = !longWord;
    }
    valuePush(parser, xmlXPathWrapNodeSet(nodes));
}

} // namespace tavir
