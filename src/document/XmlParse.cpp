#include "document/XmlParse.h"

#include "document/MessageNumbers.h"
#include "document/Messages.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>

namespace tavir {
namespace {

// Compact: a short value (most of a report's) is kept inside its text node instead of in a block
// of its own, which saves memory and time on files with millions of values. No blanks: the
// white space between elements is not made into nodes only to be dropped (DropBlankText takes
// what the parser keeps).
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                              XML_PARSE_COMPACT | XML_PARSE_NOBLANKS;

// The bytes as a row of code units of the width that the parser detects from the first bytes.
// A unit below 128 is that ASCII character in every encoding read here.
class CodeUnits {
public:
    explicit CodeUnits(std::string_view bytes) : bytes_(bytes) {
        struct Start {
            std::string_view bytes;
            int width;
            bool bigEndian;
            bool isMark;
        };
        using namespace std::string_view_literals;
        static constexpr std::array<Start, 9> starts{{
            {"\x00\x00\xFE\xFF"sv, 4, true, true},
            {"\xFF\xFE\x00\x00"sv, 4, false, true},
            {"\x00\x00\x00<"sv, 4, true, false},
            {"<\x00\x00\x00"sv, 4, false, false},
            {"\xFE\xFF"sv, 2, true, true},
            {"\xFF\xFE"sv, 2, false, true},
            {"\x00<\x00?"sv, 2, true, false},
            {"<\x00?\x00"sv, 2, false, false},
            {"\xEF\xBB\xBF"sv, 1, false, true},
        }};
        for (const Start& start : starts) {
            if (bytes.starts_with(start.bytes)) {
                width_ = start.width;
                bigEndian_ = start.bigEndian;
                first_ = start.isMark ? start.bytes.size() : 0;
                break;
            }
        }
        count_ = (bytes.size() - first_) / static_cast<std::size_t>(width_);
    }

    int Width() const { return width_; }
    std::size_t Count() const { return count_; }

    unsigned At(std::size_t index) const {
        if (width_ == 1) {
            return static_cast<unsigned char>(bytes_[first_ + index]);
        }
        const std::size_t offset = first_ + index * static_cast<std::size_t>(width_);
        unsigned unit = 0;
        for (int b = 0; b < width_; ++b) {
            const int shift = 8 * (bigEndian_ ? width_ - 1 - b : b);
            unit |= static_cast<unsigned>(static_cast<unsigned char>(bytes_[offset + b])) << shift;
        }
        return unit;
    }

    bool StartsWith(std::size_t index, std::string_view text) const {
        if (index + text.size() > count_) {
            return false;
        }
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (At(index + i) != static_cast<unsigned char>(text[i])) {
                return false;
            }
        }
        return true;
    }

    // The index of the next unit (an ASCII character) from index on; Count() when there is none.
    std::size_t Next(std::size_t index, unsigned unit) const {
        if (width_ == 1) {
            const void* found = index < count_ ? std::memchr(bytes_.data() + first_ + index,
                                                             static_cast<int>(unit), count_ - index)
                                               : nullptr;
            return found ? static_cast<std::size_t>(static_cast<const char*>(found) -
                                                    (bytes_.data() + first_))
                         : count_;
        }
        while (index < count_ && At(index) != unit) {
            ++index;
        }
        return index;
    }

    // The index after the next occurrence of text from index on; Count() when there is none.
    std::size_t After(std::size_t index, std::string_view text) const {
        for (; index < count_; ++index) {
            if (StartsWith(index, text)) {
                return index + text.size();
            }
        }
        return count_;
    }

private:
    std::string_view bytes_;
    int width_ = 1;
    bool bigEndian_ = false;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

// The encoding that an 8-bit file's declaration names when "<", "=" and the quotes are not the
// ASCII bytes in it (EBCDIC, UTF-7, ...), which would hide its markup from the scan; empty
// otherwise.
std::string ForeignEncoding(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    if (bytes.starts_with("\x4C\x6F\xA7\x94")) {
        return "EBCDIC"; // "<?xm" in EBCDIC
    }
    if (!bytes.starts_with("<?xml")) {
        return {};
    }
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    const std::size_t name = declaration.find("encoding");
    if (name == std::string_view::npos) {
        return {};
    }
    const std::size_t open = declaration.find_first_of("\"'", name);
    const std::size_t close =
        open == std::string_view::npos ? open : declaration.find(declaration[open], open + 1);
    if (close == std::string_view::npos) {
        return {}; // not well-formed: the parser refuses it
    }
    const std::string encoding(declaration.substr(open + 1, close - open - 1));
    std::string upper = encoding;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    static constexpr std::array<std::string_view, 9> asciiFamilies{
        "UTF-8", "UTF8",     "ISO-8859-", "ISO8859",    "ISO-LATIN-",
        "LATIN", "US-ASCII", "ASCII",     "WINDOWS-125"};
    const bool ascii =
        std::any_of(asciiFamilies.begin(), asciiFamilies.end(),
                    [&](std::string_view family) { return upper.starts_with(family); });
    return ascii ? std::string() : encoding;
}

// Past the declaration that begins at index ("<!DOCTYPE", "<!ELEMENT", ...): after its ">", or
// after the "[" that opens an internal subset, whose declarations are then read one by one.
std::size_t AfterDeclaration(const CodeUnits& units, std::size_t index) {
    unsigned quote = 0;
    for (; index < units.Count(); ++index) {
        const unsigned unit = units.At(index);
        if (quote) {
            quote = unit == quote ? 0 : quote;
        } else if (unit == '"' || unit == '\'') {
            quote = unit;
        } else if (unit == '>' || unit == '[') {
            return index + 1;
        }
    }
    return index;
}

// Hands the bytes to the parser a chunk at a time, as a file is read: the parser then holds
// neither a copy of all the bytes nor of all their conversion to UTF-8.
struct ChunkReader {
    std::string_view rest;

    static int Read(void* context, char* buffer, int length) {
        auto* reader = static_cast<ChunkReader*>(context);
        const std::size_t count = std::min(reader->rest.size(), static_cast<std::size_t>(length));
        std::memcpy(buffer, reader->rest.data(), count);
        reader->rest.remove_prefix(count);
        return static_cast<int>(count);
    }
};

struct ParserFree {
    void operator()(xmlParserCtxt* parser) const { xmlFreeParserCtxt(parser); }
};

// What the parse met: a declaration it must refuse, and the first error, which names the cause
// (later ones follow from it).
struct ParseState {
    bool declares = false;
    bool failed = false;
    int code = 0;
    int line = 0;
    int column = 0;
    std::string name;
    bool overLimit = false;
    const ParsedGrandchild* grandchild = nullptr;
};

ParseState& StateOf(void* context) {
    return *static_cast<ParseState*>(static_cast<xmlParserCtxt*>(context)->_private);
}

// The document type declaration may declare nothing the parser would take from it.
void RefuseDeclaration(void* context) {
    StateOf(context).declares = true;
    xmlStopParser(static_cast<xmlParserCtxt*>(context));
}

void OnError(void* context, xmlError* error) {
    ParseState& state = StateOf(context);
    if (state.failed || !error || error->level < XML_ERR_ERROR) {
        return;
    }
    state.failed = true;
    state.code = error->code;
    state.line = error->line;
    state.column = error->int2;
    state.name = error->str1 ? error->str1 : "";
    // libxml2 names its size limits only in its English text ("AttValue length too long",
    // "huge text", "Huge input lookup").
    const std::string_view text = error->message ? error->message : "";
    state.overLimit = text.find("too long") != std::string_view::npos ||
                      text.find("huge") != std::string_view::npos ||
                      text.find("Huge") != std::string_view::npos;
}

// The element ended is the one on top of the parser's stack, the root's at depth 1.
void OnElementEnd(void* context, const xmlChar* localName, const xmlChar* prefix,
                  const xmlChar* uri) {
    auto* parser = static_cast<xmlParserCtxt*>(context);
    xmlNode* const ended = parser->node;
    const bool grandchild = parser->nodeNr == 3;
    xmlSAX2EndElementNs(context, localName, prefix, uri);
    const ParsedGrandchild* const handler = StateOf(context).grandchild;
    if (grandchild && ended && *handler && parser->wellFormed) {
        (*handler)(ended);
    }
}

// The first error in the user's words, with its place.
std::string ReasonOf(const ParseState& state) {
    std::string text;
    switch (state.code) {
    case XML_ERR_DOCUMENT_EMPTY:
        text = FormatMessage(message::kNoXmlElement);
        break;
    case XML_ERR_TAG_NAME_MISMATCH:
        text = FormatMessage(message::kElementNotClosed, {state.name});
        break;
    case XML_ERR_TAG_NOT_FINISHED:
        text = FormatMessage(message::kEndsInElement, {state.name});
        break;
    case XML_ERR_DOCUMENT_END:
        text = FormatMessage(message::kContentAfterRoot);
        break;
    case XML_ERR_GT_REQUIRED:
        text = FormatMessage(message::kTagNotEnded, {state.name});
        break;
    case XML_ERR_INVALID_CHAR:
    case XML_ERR_INVALID_CHARREF:
    case XML_ERR_INVALID_DEC_CHARREF:
    case XML_ERR_INVALID_HEX_CHARREF:
        text = FormatMessage(message::kCharacterNotAllowed);
        break;
    case XML_ERR_UNKNOWN_ENCODING:
    case XML_ERR_UNSUPPORTED_ENCODING:
        text = FormatMessage(message::kUnknownEncoding, {state.name});
        break;
    default:
        text = state.overLimit
                   ? FormatMessage(message::kTextTooLong,
                                   {static_cast<long long>(XML_MAX_TEXT_LENGTH / 1000000)})
                   : FormatMessage(message::kNotWellFormed);
    }
    if (state.line <= 0) {
        return text;
    }
    return FormatMessage(message::kParsePosition, {static_cast<long long>(state.line),
                                                   static_cast<long long>(state.column), text});
}

void OnEntityDeclaration(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*,
                         xmlChar*) {
    RefuseDeclaration(context);
}

void OnUnparsedEntityDeclaration(void* context, const xmlChar*, const xmlChar*, const xmlChar*,
                                 const xmlChar*) {
    RefuseDeclaration(context);
}

void OnAttributeDeclaration(void* context, const xmlChar*, const xmlChar*, int, int, const xmlChar*,
                            xmlEnumeration* values) {
    xmlFreeEnumeration(values); // the handler owns them
    RefuseDeclaration(context);
}

// Whitespace between elements carries no meaning; dropping it keeps positions among children
// counting elements only and lets the writer indent freshly.
void DropBlankText(xmlNode* node) {
    xmlNode* child = node->children;
    while (child) {
        xmlNode* next = child->next;
        if (child->type == XML_TEXT_NODE && xmlIsBlankNode(child)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            DropBlankText(child);
        }
        child = next;
    }
}

} // namespace

namespace {

bool IsBlankUnit(unsigned unit) {
    return unit == ' ' || unit == '\t' || unit == '\r' || unit == '\n';
}

// Whether the attribute whose "=" stands at index is named ID; start then receives the index of
// the blank before its name, where the attribute begins.
bool IsIdAttribute(const CodeUnits& units, std::size_t index, std::size_t& start) {
    std::size_t end = index;
    while (end > 0 && IsBlankUnit(units.At(end - 1))) {
        --end;
    }
    if (end < 3 || units.At(end - 2) != 'I' || units.At(end - 1) != 'D' ||
        !IsBlankUnit(units.At(end - 3))) {
        return false;
    }
    start = end - 3;
    return true;
}

// The start tag whose "<" stands at index: its attributes counted, the index after it returned.
std::size_t CountStartTag(const CodeUnits& units, std::size_t index, MarkupCounts& counts) {
    ++counts.elements;
    std::uint64_t attributes = 0;
    std::uint64_t besidesId = 0;
    std::size_t idStart = 0;
    bool inId = false;
    for (++index; index < units.Count(); ++index) {
        const unsigned unit = units.At(index);
        if (unit == '"' || unit == '\'') {
            index = units.Next(index + 1, unit); // the value, most of a tag's bytes
            if (inId && index < units.Count()) {
                counts.idAttributeBytes += (index + 1 - idStart) * units.Width();
            }
            inId = false;
        } else if (unit == '=') {
            ++attributes;
            inId = IsIdAttribute(units, index, idStart);
            besidesId += inId ? 0 : 1;
            counts.idAttributes += inId ? 1 : 0;
        } else if (unit == '>') {
            ++index;
            break;
        }
    }
    counts.attributes += attributes;
    counts.mostAttributesBesidesId = std::max(counts.mostAttributesBesidesId, besidesId);
    return index;
}

// Walks the markup in one pass: the text between markup goes to text(from, to), each start tag to
// startTag(index of its "<"), which returns the index after it (Count() ends the walk). Comments,
// CDATA sections, instructions, declarations and end tags are passed over.
template <typename Text, typename StartTag>
void WalkMarkup(const CodeUnits& units, Text text, StartTag startTag) {
    std::size_t index = 0;
    while (index < units.Count()) {
        if (units.At(index) != '<') {
            const std::size_t next = units.Next(index + 1, '<');
            text(index, next);
            index = next;
        } else if (units.StartsWith(index, "<!--")) {
            index = units.After(index + 4, "-->");
        } else if (units.StartsWith(index, "<![CDATA[")) {
            index = units.After(index + 9, "]]>");
        } else if (units.StartsWith(index, "<?")) {
            index = units.After(index + 2, "?>");
        } else if (units.StartsWith(index, "<!")) {
            index = AfterDeclaration(units, index + 2);
        } else if (units.StartsWith(index, "</")) {
            index = units.After(index + 2, ">");
        } else {
            index = startTag(index);
        }
    }
}

} // namespace

MarkupCounts CountMarkup(std::string_view bytes) {
    MarkupCounts counts;
    const CodeUnits units(bytes);
    if (units.Width() == 1 && !ForeignEncoding(bytes).empty()) {
        counts.readable = false;
        return counts;
    }
    WalkMarkup(
        units,
        [&](std::size_t from, std::size_t to) {
            bool blank = true;
            for (std::size_t i = from; blank && i < to; ++i) {
                blank = IsBlankUnit(units.At(i));
            }
            counts.blankBytes += blank ? (to - from) * units.Width() : 0;
        },
        [&](std::size_t index) { return CountStartTag(units, index, counts); });
    return counts;
}

long long MostAttributesInOneTag(std::string_view bytes) {
    const MarkupCounts counts = CountMarkup(bytes);
    return counts.readable ? static_cast<long long>(counts.mostAttributesBesidesId) : -1;
}

std::string RootElementName(std::string_view head) {
    const CodeUnits units(head);
    std::string name;
    bool whole = false;
    WalkMarkup(
        units, [](std::size_t, std::size_t) {},
        [&](std::size_t index) {
            for (++index; index < units.Count() && !whole; ++index) {
                const unsigned unit = units.At(index);
                whole = IsBlankUnit(unit) || unit == '/' || unit == '>';
                if (!whole) {
                    name += unit < 0x80 ? static_cast<char>(unit) : '?';
                }
            }
            return units.Count();
        });
    return whole ? name : std::string(); // the head may end inside the name
}

ParseRefusal ParseXmlBytes(std::string_view bytes, XmlDocPtr& parsed, std::string* reason,
                           const ParsedGrandchild& grandchild) {
    const long long attributes = MostAttributesInOneTag(bytes);
    if (attributes < 0) {
        if (reason) {
            *reason = FormatMessage(message::kUnknownEncoding, {ForeignEncoding(bytes)});
        }
        return ParseRefusal::NotWellFormed;
    }
    if (attributes > static_cast<long long>(kMaxAttributesPerElement)) {
        return ParseRefusal::TooManyAttributes;
    }
    ChunkReader reader{bytes};
    const std::unique_ptr<xmlParserCtxt, ParserFree> parser(xmlCreateIOParserCtxt(
        nullptr, nullptr, ChunkReader::Read, nullptr, &reader, XML_CHAR_ENCODING_NONE));
    if (!parser) {
        return ParseRefusal::NotWellFormed;
    }
    xmlCtxtUseOptions(parser.get(), kParseOptions);
    ParseState state;
    state.grandchild = &grandchild;
    parser->_private = &state;
    parser->sax->endElementNs = OnElementEnd;
    parser->sax->serror = OnError;
    parser->sax->entityDecl = OnEntityDeclaration;
    parser->sax->unparsedEntityDecl = OnUnparsedEntityDeclaration;
    parser->sax->attributeDecl = OnAttributeDeclaration;
    xmlParseDocument(parser.get());
    XmlDocPtr document(parser->myDoc);
    parser->myDoc = nullptr;
    const bool wellFormed = parser->wellFormed && document && xmlDocGetRootElement(document.get());
    xmlResetLastError();
    if (state.declares) {
        return ParseRefusal::DeclaresEntitiesOrAttributes;
    }
    if (!wellFormed) {
        if (reason) {
            *reason = state.failed ? ReasonOf(state) : FormatMessage(message::kNotWellFormed);
        }
        return ParseRefusal::NotWellFormed;
    }
    DropBlankText(reinterpret_cast<xmlNode*>(document.get()));
    parsed = std::move(document);
    return ParseRefusal::None;
}

} // namespace tavir
