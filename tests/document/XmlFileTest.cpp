/*
 * Loads and saves XML files in a temporary folder and checks both the document and what is left on
 * disk. A failed load must name its reason and keep the old document, which ExpectRefused tests by
 * pointer and by content. The saving tests compare bytes, permissions, owners, links and the
 * folder's listing, so that a leftover temporary file is noticed. Expected messages are built with
 * FormatMessage from the same numbers the program uses, and a few are also compared with their
 * full German wording.
 */
#include "document/XmlFile.h"

#include "../SystemSeams.h"
#include "document/Messages.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"
#include "document/XmlNodes.h"
#include "document/XmlParse.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

namespace tavir {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder and a document that holds only a marker element. The marker
// tells a document that was left alone from one that was replaced.
class XmlFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        folder_ = fs::temp_directory_path() /
                  ("tavir-xmlfile-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so an earlier run that was cut short may have left a
        // folder of this name.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::string message;
        ASSERT_TRUE(LoadXmlResource(document_, R"(<vorher marke="alt"/>)", 1, message));
    }
    void TearDown() override {
        std::error_code ignored;
        // Entries can be deleted only from a folder the owner may write and search, so these
        // rights are given back first. The error code versions are used because a failed clean-up
        // should not throw.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    static void Write(const std::string& path, const std::string& bytes) {
        // Binary mode keeps the line ends as given. The temporary stream is closed at the end of
        // the statement, so the file is complete when the caller goes on.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A file that cannot be opened gives an empty text and no error, so a comparison with expected
    // content also shows that the file exists.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Holds the names directly in the folder, hidden ones included, and links under their own
    // names. What lies in subfolders is not listed.
    std::set<std::string> Listing() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // A refused file leaves the document exactly as it was before.
    void ExpectRefused(const std::string& path, const std::string& expectedMessage) {
        // The same pointer shows that the document was not exchanged. The marker checks below show
        // that it was not emptied or changed in place.
        const xmlDoc* before = document_.get();
        std::string message;
        EXPECT_FALSE(LoadXmlFile(document_, path, message));
        EXPECT_EQ(message, expectedMessage);
        EXPECT_EQ(document_.get(), before);
        EXPECT_EQ(ElementName(document_.Root()), "vorher");
        EXPECT_EQ(GetAttrText(document_.Root(), "marke"), "alt");
    }

    fs::path folder_;
    XmlDocument document_;
};

std::string RandomBytes() {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 generator(4711);
    std::string bytes(4096, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator());
    }
    // Makes sure that a zero byte is among them, whatever the generator gives. The "<" put in
    // front lets the data begin like markup.
    bytes[17] = '\0';
    return "<" + bytes;
}

std::string SystemText(std::errc error) {
    // The wording depends on the platform, so it is asked for here and not spelled out.
    return std::make_error_code(error).message();
}

// Puts a reason into the frame that names line and column. The name is passed on for those reasons
// that mention an element; the others are called without one.
std::string At(long long line, long long column, int reason, std::string_view name = {}) {
    return FormatMessage(6200, {line, column, FormatMessage(reason, {name})});
}

// Each refusal names its reason after message 224: the system's, or the parser's first error
// with its line and column.
TEST_F(XmlFileTest, BadFilesAreRefusedWithMessage224AndTheirReason) {
    enum class Kind { Missing, Folder, Content };
    struct Case {
        const char* name;
        Kind kind;
        std::string content;
        std::string reason;
    };
    // Columns count from 1. A text that ends too early is reported just past its end: the open tag
    // has 23 characters, so the column is 24. A second root is reported where it starts, column 5
    // in "<a/><b/>". The bad byte after the UTF-8 declaration stands behind 38 + 6 characters, at
    // 45. An unknown encoding has no place, only its name. An empty reason marks the random bytes,
    // whose first error is not fixed here.
    const Case cases[] = {
        {"fehlt.quant", Kind::Missing, "", SystemText(std::errc::no_such_file_or_directory)},
        {"ordner.quant", Kind::Folder, "", SystemText(std::errc::is_a_directory)},
        {"leer.quant", Kind::Content, "", At(1, 1, 6201)},
        {"binaer.quant", Kind::Content, RandomBytes(), ""},
        {"kaputt.quant", Kind::Content,
         "<?xml version='1.0' encoding='ISO-8859-1'?>\n"
         "<quantitative_messdaten><kopf></quantitative_messdaten>\n",
         At(2, 56, 6202, "kopf")},
        {"nur-deklaration.quant", Kind::Content, "<?xml version='1.0' encoding='ISO-8859-1'?>\n",
         At(2, 1, 6201)},
        {"zwei-wurzeln.quant", Kind::Content, "<a/><b/>", At(1, 5, 6204)},
        {"offenes-tag.quant", Kind::Content, "<quantitative_messdaten",
         At(1, 24, 6209, "quantitative_messdaten")},
        {"offenes-element.quant", Kind::Content, "<a><b/>", At(1, 8, 6203, "a")},
        {"offenes-attribut.quant", Kind::Content, "<a b=\"c/>", At(1, 10, 6208)},
        {"steuerzeichen.quant", Kind::Content, "<a b=\"x\x01y\"/>", At(1, 8, 6205)},
        {"zeichenreferenz.quant", Kind::Content, "<a b=\"x&#1;y\"/>", At(1, 12, 6205)},
        {"kein-utf8.quant", Kind::Content, "<?xml version='1.0' encoding='UTF-8'?><a b=\"\xFF\"/>",
         At(1, 45, 6205)},
        {"unbekannt.quant", Kind::Content, "<?xml version='1.0' encoding='X-UNBEKANNT'?>\n<a/>",
         FormatMessage(6206, {"X-UNBEKANNT"})},
        {"utf7.quant", Kind::Content,
         "<?xml version='1.0' encoding='UTF-7'?>\n+ADw-quantitative+AF8-messdaten/+AD4-",
         FormatMessage(6206, {"UTF-7"})},
        // Read as it lies on disk: a packed file is never unpacked on the fly.
        {"gepackt.quant", Kind::Content,
         std::string("\x1F\x8B\x08\x00\x00\x00\x00\x00\x02\x03\xB3\xB1\xAF\xC8\xCD\x51\x28\x4B"
                     "\x2D\x2A\xCE\xCC\xCF\xB3\x55\x37\xD4\x33\x50\xB7\xB7\xB3\x29\x2C\x4D\xCC"
                     "\x2B\xC9\x2C\x49\x2C\xC9\x2C\x4B\x8D\xCF\x4D\x2D\x2E\x4E\x49\x2C\x49\xCD"
                     "\xD3\xB7\x03\x00\x4A\xF9\xD5\xA1\x2E\x00\x00\x00",
                     66),
         At(1, 1, 6201)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf(c.name);
        // Nothing is created for Kind::Missing, so the load meets a path that does not exist.
        if (c.kind == Kind::Folder) {
            fs::create_directory(path);
        } else if (c.kind == Kind::Content) {
            Write(path, c.content);
        }
        if (c.reason.empty()) {
            // Random bytes: whatever the parser meets first, it is named with its place.
            std::string message;
            EXPECT_FALSE(LoadXmlFile(document_, path, message));
            EXPECT_TRUE(message.starts_with(FormatMessage(224, {path}) + "\n\nZeile ")) << message;
            continue;
        }
        ExpectRefused(path, FormatMessage(224, {path}) + "\n\n" + c.reason);
    }
    // The comparisons above build both sides from the same message table and would not notice a
    // wrong wording. This one spells the sentence out.
    EXPECT_EQ(At(2, 56, 6202, "kopf"),
              "Zeile 2, Spalte 56: Das Element <kopf> wird nicht geschlossen, bevor ein anderes "
              "endet.");
}

// A file the user may not read says so, not that it is broken.
TEST_F(XmlFileTest, FileWithoutReadPermissionSaysSo) {
    const std::string path = PathOf("gesperrt.quant");
    Write(path, "<quantitative_messdaten/>");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // Others may pass through the folder but not list it, so the refusal comes from the file and
    // not from the way to it.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::others_exec);
    std::string why;
    // The superuser may read a file whatever its permission bits say, so the load is handed to
    // AsNobody. The lambda works on its own document and gives back one text: "geladen" if the
    // load went through, otherwise the message. Without a result the test is skipped with the
    // reason in why.
    const auto message = AsNobody(
        [&] {
            XmlDocument document;
            std::string text;
            return LoadXmlFile(document, path, text) ? std::string("geladen") : text;
        },
        why);
    if (!message) {
        GTEST_SKIP() << why;
    }
    EXPECT_EQ(*message,
              FormatMessage(224, {path}) + "\n\n" + SystemText(std::errc::permission_denied));
}

TEST_F(XmlFileTest, FileAboveTheSizeLimitIsRefusedUnread) {
    const std::string path = PathOf("riesig.quant");
    Write(path, "");
    // One byte above the limit is the smallest size that must be refused.
    fs::resize_file(path, kMaxReportFileBytes + 1); // sparse: takes no room on disk
    ExpectRefused(path, FormatMessage(5005, {path, 100LL}));
    // The export of the largest report is an interface file that is read again.
    const std::string wve = PathOf("riesig.WVE");
    Write(wve, "");
    // This file also consists of zero bytes only; its name ending in .WVE is what earns it the
    // larger limit of 400 MB and a message of its own.
    fs::resize_file(wve, kMaxInterfaceFileBytes + 1);
    ExpectRefused(wve, FormatMessage(5012, {wve, 400LL}));
    EXPECT_EQ(FormatMessage(5005, {path, 100LL}),
              "Die Datei \"" + path +
                  "\" ist größer als 100 MB und damit kein Jahresbericht dieses Programms. Sie "
                  "wird nicht geöffnet.");
}

TEST_F(XmlFileTest, AttributeBeyondTheParserLimitsIsRefused) {
    const std::string path = PathOf("riesig.quant");
    {
        std::ofstream out(path, std::ios::binary);
        out << "<?xml version='1.0' encoding='ISO-8859-1'?>\n<quantitative_messdaten betreff=\"";
        const std::string chunk(1 << 20, 'x');
        for (int i = 0; i < 20; ++i) {
            out << chunk;
        }
        out << "\"/>\n";
        // Confirms that the content was accepted by the stream, which closes at the end of this
        // block, before the file is loaded.
        ASSERT_TRUE(out.good());
    }
    // The parser stops where the value passes its limit.
    ExpectRefused(path, FormatMessage(224, {path}) + "\n\n" +
                            FormatMessage(6200, {2LL, 10000035LL, FormatMessage(6207, {10LL})}));
    EXPECT_EQ(FormatMessage(6207, {10LL}), "Ein Attributwert oder Text ist länger als die 10 "
                                           "Millionen Zeichen, die das Programm lesen kann.");
    fs::remove(path);
}

// Nothing of a file may come from a document type declaration: no entity (its expansion can be
// huge, or a file outside), no attribute default (the check would read it where the stylesheets
// do not).
TEST_F(XmlFileTest, DeclaredEntitiesOrAttributesRefuseTheFile) {
    const std::string secret = "STRENG-GEHEIM-4711";
    // Both files exist, so a parser that followed an external entity would find content to bring
    // in and would not stop merely for want of a file.
    Write(PathOf("geheim.txt"), secret);
    Write(PathOf("geheim.dtd"), "<!ENTITY leck \"" + secret + "\">");
    struct Case {
        const char* name;
        std::string doctype;
        const char* root;
    };
    // The cases cover entities inside the file, in another file, as a parameter and unparsed, then
    // attribute defaults. In the last one a lone apostrophe stands in a comment: a search that
    // took it for an opening quote would miss the ATTLIST behind it.
    const Case cases[] = {
        {"intern.quant", "<!ENTITY gross \"" + std::string(50000, 'x') + "\">",
         "<quantitative_messdaten betreff=\"&gross;&gross;\"/>"},
        {"extern.quant", "<!ENTITY geheim SYSTEM \"file://" + PathOf("geheim.txt") + "\">",
         "<quantitative_messdaten>&geheim;</quantitative_messdaten>"},
        {"parameter.quant", "<!ENTITY % p SYSTEM \"geheim.dtd\"> %p;", "<quantitative_messdaten/>"},
        {"ungeparst.quant", "<!NOTATION n SYSTEM \"n\"><!ENTITY u SYSTEM \"u\" NDATA n>",
         "<quantitative_messdaten/>"},
        {"vorgabe.quant", "<!ATTLIST kopf objektname CDATA \"Wasserwerk\">",
         "<quantitative_messdaten><kopf/></quantitative_messdaten>"},
        {"nach-kommentar.quant", "<!-- ' --><!ATTLIST mw mg CDATA #FIXED \"1\">",
         "<quantitative_messdaten/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf(c.name);
        Write(path,
              "<?xml version='1.0' encoding='ISO-8859-1'?>\n<!DOCTYPE quantitative_messdaten [" +
                  c.doctype + "]>\n" + c.root + "\n");
        // Message 5013 comes without a parser reason, and the marker document must still be in
        // place after each case.
        ExpectRefused(path, FormatMessage(5013, {path}));
    }

    // A declaration of elements alone gives the document nothing.
    const std::string path = PathOf("nur-elemente.quant");
    // Also shows that the refusal depends on what is declared and not on the mere presence of a
    // DOCTYPE.
    Write(path, "<!DOCTYPE quantitative_messdaten [<!ELEMENT kopf EMPTY>]>"
                "<quantitative_messdaten><kopf/></quantitative_messdaten>");
    std::string message;
    EXPECT_TRUE(LoadXmlFile(document_, path, message)) << message;
}

// Builds a root element with exactly count attributes, each with its own name, since a repeated
// name would be an error by itself. The two spellings alternate: one has blanks round the equals
// sign, the other a ">" inside the quotes, which must not be taken for the end of the tag. The
// text in before goes between the declaration and the root.
std::string WithAttributes(std::size_t count, std::string_view before = {}) {
    std::string text = "<?xml version='1.0'?>\n" + std::string(before) + "<quantitative_messdaten";
    for (std::size_t i = 0; i < count; ++i) {
        text += " a" + std::to_string(i) + (i % 2 ? "='>'" : " = \"\"");
    }
    return text + "/>\n";
}

// UTF-16, little-endian with its byte-order mark, of a text in ASCII.
std::string Utf16(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// libxml2 compares each attribute of a tag with all before it: tens of thousands in one tag
// would hold the parse for minutes.
TEST_F(XmlFileTest, ElementWithTooManyAttributesIsRefusedBeforeParsing) {
    constexpr std::size_t bound = kMaxAttributesPerElement;
    const std::string refused = FormatMessage(5014, {PathOf("x"), static_cast<long long>(bound)});
    // Ties the constant to the wording the user sees: the bound inserted into the message has to
    // read as 1000.
    EXPECT_NE(refused.find("mehr als 1000 Attributen"), std::string::npos);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each case has one attribute more than allowed. The CDATA case cuts off the first 22
    // characters, the XML declaration with its line end, because a declaration may stand only at
    // the very start of a file.
    const Case cases[] = {
        {"zu-viele.quant", WithAttributes(bound + 1)},
        {"utf16.quant", Utf16(WithAttributes(bound + 1))},
        // Quotes in comments, instructions and declarations hide no tag from the count.
        {"hinter-kommentar.quant", WithAttributes(bound + 1, "<!-- \" --><?pi \"?>")},
        {"hinter-doctype.quant", WithAttributes(bound + 1, "<!DOCTYPE q [<!-- ' -->]>")},
        {"hinter-cdata.quant",
         "<q><![CDATA[ \" ]]>" + WithAttributes(bound + 1).substr(22) + "</q>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf(c.name);
        Write(path, c.bytes);
        ExpectRefused(path, FormatMessage(5014, {path, static_cast<long long>(bound)}));
    }
    // Exactly the bound must load in both encodings. This shows that the refusals above come from
    // the one extra attribute and not from the unusual spelling or from UTF-16.
    for (const std::string& bytes : {WithAttributes(bound), Utf16(WithAttributes(bound))}) {
        const std::string path = PathOf("genug.quant");
        Write(path, bytes);
        std::string message;
        EXPECT_TRUE(LoadXmlFile(document_, path, message)) << message;
        EXPECT_EQ(xmlChildElementCount(document_.Root()), 0u);
    }
}

TEST_F(XmlFileTest, ReservedAndNonLatinCharactersSurviveSaveAndLoad) {
    struct Case {
        const char* attribute;
        const char* value;
    };
    const Case cases[] = {
        {"apostroph", "O'Brien"},
        {"anfuehrung", "sagt \"hallo\""},
        {"ampersand", "Müller & Söhne"},
        {"vergleich", "1 < 2 > 0"},
        {"umlaute", "Äußere Grünfläche, Öl"},
        {"euro", "5 €"},
        {"polnisch", "Łódź"},
        {"emoji", "Tropfen 💧"},
        {"gemischt", "'\"&<>€ß"},
        {"leerzeichen", "  zwei  "},
        {"zeilen", "erste\nzweite\tdritte"},
    };
    XmlDocument original;
    xmlNode* root = AppendElement(original, "quantitative_messdaten");
    xmlNode* kopf = AppendElement(root, "kopf");
    for (const auto& c : cases) {
        SetAttr(kopf, c.attribute, c.value);
    }

    const std::string path = PathOf("rund.quant");
    SaveXmlFile(original, path);
    const std::string bytes = Read(path);
    const std::string declaration = bytes.substr(0, bytes.find('\n'));
    EXPECT_TRUE(declaration.starts_with("<?xml ")) << declaration;
    // Either kind of quote is valid XML, so the test does not depend on which one the writer
    // picks.
    EXPECT_TRUE(declaration.find("encoding=\"ISO-8859-1\"") != std::string::npos ||
                declaration.find("encoding='ISO-8859-1'") != std::string::npos)
        << declaration;
    // In ISO-8859-1 ü is the byte FC and ä is E4. The literal is split because the "c" that
    // follows would otherwise be read as a further hex digit of the escape.
    EXPECT_NE(bytes.find("Gr\xFCnfl\xE4"
                         "che"),
              std::string::npos);
    // C3 is the first byte of the German umlauts in UTF-8. As Latin-1 it would be an Ã, which none
    // of the values contains.
    EXPECT_EQ(bytes.find("\xC3"), std::string::npos) << "UTF-8 bytes in a Latin-1 file";
    // The euro sign has no place in ISO-8859-1 and can be written only as a character reference,
    // decimal or hexadecimal.
    EXPECT_TRUE(bytes.find("&#8364;") != std::string::npos ||
                bytes.find("&#x20AC;") != std::string::npos);

    std::string message;
    ASSERT_TRUE(LoadXmlFile(document_, path, message)) << message;
    const xmlNode* loaded = FirstChildElement(document_.Root(), "kopf");
    // Line break and tab come back only if they were saved as character references: a parser turns
    // the bare characters in an attribute value into blanks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        EXPECT_EQ(GetAttrText(loaded, c.attribute), c.value);
    }
}

// Searches the whole tree below the node and stops at the first hit; the node itself is not
// tested. Attribute values do not count, although libxml2 keeps them as text nodes too, because
// they hang on the attribute list and not on children.
bool HasTextNode(const xmlNode* node) {
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || HasTextNode(child)) {
            return true;
        }
    }
    return false;
}

// Blank text between elements is dropped on loading, so a saved file looks the same after any
// number of open/save rounds and lists count their rows only.
TEST_F(XmlFileTest, BlankTextBetweenElementsIsDroppedAndSavingIsStable) {
    const std::string path = PathOf("eingerueckt.quant");
    Write(path, "<?xml version='1.0' encoding='ISO-8859-1'?>\n<quantitative_messdaten>\n\n"
                "\t<kopf>\r\n   <messstelle name='a'/>\n   <messstelle name='b'/>\n  </kopf>"
                "\n</quantitative_messdaten>\n");
    std::string message;
    ASSERT_TRUE(LoadXmlFile(document_, path, message)) << message;
    EXPECT_FALSE(HasTextNode(document_.node()));

    SaveXmlFile(document_, path);
    // The first save differs from the file as typed, whose indentation is lost on loading.
    // Stability is therefore judged between the first and the second save.
    const std::string first = Read(path);
    ASSERT_TRUE(LoadXmlFile(document_, path, message)) << message;
    SaveXmlFile(document_, path);
    EXPECT_EQ(Read(path), first);
}

TEST_F(XmlFileTest, SavingReplacesTheFileAndLeavesNothingElse) {
    const std::string path = PathOf("bericht.quant");
    // This is no XML, so the load below can succeed only if the content was replaced.
    Write(path, "alter Inhalt");
    SaveXmlFile(document_, path);
    std::string message;
    XmlDocument reloaded;
    ASSERT_TRUE(LoadXmlFile(reloaded, path, message)) << message;
    EXPECT_EQ(GetAttrText(reloaded.Root(), "marke"), "alt");
    // The exact listing would show a temporary file that the save left in the folder.
    EXPECT_EQ(Listing(), std::set<std::string>{"bericht.quant"});
}

// Saving only under a free name writes a new file, and leaves a file already there, or the file a
// link there names, exactly as it was.
TEST_F(XmlFileTest, SavingUnderAFreeNameNeverReplacesAFile) {
    const std::string fresh = PathOf("neu.quantv");
    SaveNewXmlFile(document_, fresh);
    std::string message;
    XmlDocument reloaded;
    ASSERT_TRUE(LoadXmlFile(reloaded, fresh, message)) << message;
    EXPECT_EQ(GetAttrText(reloaded.Root(), "marke"), "alt");

    const std::string taken = PathOf("alt.quantv");
    Write(taken, "alter Inhalt");
    fs::create_symlink(taken, PathOf("link.quantv"));
    // The names stand for a file already there, a link to it, and the file the same function has
    // just written. Read follows the link, so the second case checks that its target keeps its
    // content.
    for (const char* name : {"alt.quantv", "link.quantv", "neu.quantv"}) {
        const std::string before = Read(PathOf(name));
        EXPECT_THROW(SaveNewXmlFile(document_, PathOf(name)), XmlError) << name;
        EXPECT_EQ(Read(PathOf(name)), before) << name;
    }
    EXPECT_EQ(Listing(), (std::set<std::string>{"alt.quantv", "link.quantv", "neu.quantv"}));
}

// Users name folders and files freely; a name is a path and never read as a URL.
TEST_F(XmlFileTest, FileNamesWithUnusualCharactersSaveAndLoad) {
    // Read as a URL, "100%20" would turn into a name with a blank, "#" and "?" would cut the name
    // short, and "http:" would look like a scheme.
    const char* const names[] = {"mit Leerzeichen.quant", "Grünfläche ß.quant", "100%.quant",
                                 "100%20.quant",          "C#-Berichte.quant",  "frage?.quant",
                                 "http:x.quant",          "a&b;c.quant"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string path = PathOf(name);
        SaveXmlFile(document_, path);
        XmlDocument reloaded;
        std::string message;
        // Loading by the same name is not enough for a name that both sides misread alike, but it
        // does show that save and load agree on it.
        EXPECT_TRUE(LoadXmlFile(reloaded, path, message)) << message;
        EXPECT_EQ(GetAttrText(reloaded.Root(), "marke"), "alt");
    }
}

TEST_F(XmlFileTest, NameOfTheLongestLengthTheFileSystemAllowsSaves) {
    const long longest = ::pathconf(folder_.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 when there is no limit or it fails. The check catches that and keeps the
    // subtraction below from going negative.
    ASSERT_GT(longest, 20);
    // "J_" has 2 characters and ".quant" has 6, so the name fills the limit exactly: for 255 there
    // are 247 x. There is no room for a suffix, so a save that formed a temporary name by adding
    // to this one would fail.
    const std::string name =
        "J_" + std::string(static_cast<std::size_t>(longest) - 8, 'x') + ".quant";
    const std::string path = PathOf(name);
    EXPECT_NO_THROW(SaveXmlFile(document_, path));
    EXPECT_EQ(Listing(), std::set<std::string>{name});
}

TEST_F(XmlFileTest, SaveThatTheFileSystemRefusesThrowsAndChangesNothing) {
    fs::create_directory(PathOf("ordner.quant"));
    const std::string existing = PathOf("vorhanden.quant");
    Write(existing, "unverändert");
    const auto before = Listing();
    // One target lies in a folder that does not exist, the other is itself a folder.
    const std::string targets[] = {PathOf("fehlt/bericht.quant"), PathOf("ordner.quant")};
    for (const auto& path : targets) {
        SCOPED_TRACE(path);
        try {
            SaveXmlFile(document_, path);
            // Reached only when the save did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "saved";
        } catch (const XmlError& error) {
            // Only the beginning is compared, because the reason that follows differs between the
            // two targets.
            EXPECT_TRUE(std::string(error.what()).starts_with(FormatMessage(5001, {path})))
                << error.what();
        }
        EXPECT_EQ(Listing(), before);
    }
    EXPECT_TRUE(fs::is_directory(PathOf("ordner.quant")));
    EXPECT_TRUE(fs::is_empty(PathOf("ordner.quant")));
    // A file beside the targets must not be touched by a save that fails.
    EXPECT_EQ(Read(existing), "unverändert");
}

// Replacing a file must not change who may read or write it.
TEST_F(XmlFileTest, SaveOverAFileKeepsItsPermissions) {
    // These are 600 and 664. A file made anew under the common umask 022 would get 644, so both
    // cases show whether the permissions were carried over.
    const fs::perms kept[] = {fs::perms::owner_read | fs::perms::owner_write,
                              fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read | fs::perms::group_write |
                                  fs::perms::others_read};
    for (const fs::perms permissions : kept) {
        SCOPED_TRACE(static_cast<int>(permissions));
        const std::string path = PathOf("bericht.quant");
        // In the second round the file exists already, from the save before. Writing the old
        // content again lets the last check see a new save.
        Write(path, "alter Inhalt");
        fs::permissions(path, permissions);
        SaveXmlFile(document_, path);
        EXPECT_EQ(fs::status(path).permissions(), permissions);
        EXPECT_NE(Read(path), "alter Inhalt");
    }
}

TEST_F(XmlFileTest, ReadOnlyFileIsNotReplaced) {
    const std::string path = PathOf("schreibgeschuetzt.quant");
    Write(path, "alter Inhalt");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    // The folder stays writable, and renaming a new file over this one needs no right on the file
    // itself. The save therefore has to look at the file's own permissions to refuse.
    fs::permissions(path, readOnly);
    try {
        SaveXmlFile(document_, path);
        ADD_FAILURE() << "saved";
    } catch (const XmlError& error) {
        // The message is compared in full: 5001 with the path, a blank line and the system's text
        // for a denied permission.
        EXPECT_EQ(std::string(error.what()),
                  FormatMessage(5001, {path}) + "\n\n" +
                      std::make_error_code(std::errc::permission_denied).message());
    }
    EXPECT_EQ(Read(path), "alter Inhalt");
    EXPECT_EQ(fs::status(path).permissions(), readOnly);
    EXPECT_EQ(Listing(), std::set<std::string>{"schreibgeschuetzt.quant"});
}

TEST_F(XmlFileTest, SaveOverASymbolicLinkWritesItsTargetAndKeepsTheLink) {
    fs::create_directory(PathOf("ablage"));
    const std::string target = PathOf("ablage/bericht.quant");
    Write(target, "alter Inhalt");
    // One link holds an absolute path, the other a relative one. The relative one counts from the
    // folder of the link, not from the working directory of the process.
    const struct {
        const char* link;
        fs::path pointsTo;
    } links[] = {{"absolut.quant", fs::path(target)}, {"relativ.quant", "ablage/bericht.quant"}};
    for (const auto& link : links) {
        SCOPED_TRACE(link.link);
        const std::string path = PathOf(link.link);
        fs::create_symlink(link.pointsTo, path);
        SaveXmlFile(document_, path);
        EXPECT_TRUE(fs::is_symlink(path));
        // The text of the link must be the same as before, so a relative link may not become an
        // absolute one.
        EXPECT_EQ(fs::read_symlink(path), link.pointsTo);
        XmlDocument reloaded;
        std::string message;
        ASSERT_TRUE(LoadXmlFile(reloaded, target, message)) << message;
        EXPECT_EQ(GetAttrText(reloaded.Root(), "marke"), "alt");
        // Puts back content that is no XML, so the next round can load the target only if its own
        // save wrote there.
        Write(target, "alter Inhalt");
    }
    EXPECT_EQ(Listing(), (std::set<std::string>{"ablage", "absolut.quant", "relativ.quant"}));
}

// A save must never swap a device, a pipe or a folder for a file of its own, not even through a
// link; the refusal says so and leaves nothing behind.
TEST_F(XmlFileTest, SaveOverSomethingThatIsNoRegularFileIsRefused) {
    // Opening a pipe for writing normally waits until someone reads from it, so a save that opened
    // its target before checking the kind could hang here.
    ASSERT_EQ(::mkfifo(PathOf("pipe.quant").c_str(), 0644), 0);
    fs::create_directory(PathOf("ordner.quant"));
    fs::create_symlink("pipe.quant", PathOf("link-auf-pipe.quant"));
    const std::set<std::string> before = Listing();
    for (const char* name : {"pipe.quant", "ordner.quant", "link-auf-pipe.quant"}) {
        SCOPED_TRACE(name);
        const std::string path = PathOf(name);
        try {
            SaveXmlFile(document_, path);
            ADD_FAILURE() << "saved";
        } catch (const XmlError& error) {
            // All three names get the same reason, and the path named is the one the caller gave,
            // for the link as well.
            EXPECT_EQ(std::string(error.what()),
                      FormatMessage(5001, {path}) + "\n\n" + std::string(MessageText(5015)));
        }
        // Writing plain bytes has to follow the same rule as saving a document.
        EXPECT_THROW(SaveFileBytes("Seite", path), XmlError);
    }
    EXPECT_EQ(Listing(), before);
    // The checks by type show that the names still stand for what they were, which the listing
    // alone cannot tell.
    EXPECT_TRUE(fs::is_fifo(PathOf("pipe.quant")));
    EXPECT_TRUE(fs::is_directory(PathOf("ordner.quant")));
    EXPECT_TRUE(fs::is_symlink(PathOf("link-auf-pipe.quant")));
}

// Replacing a file must not hand it to another owner: the administrator keeps a user's file
// the user's, a user keeps the group of a shared file.
TEST_F(XmlFileTest, SaveOverAFileKeepsItsOwnerAndGroup) {
    const std::string path = PathOf("bericht.quant");
    Write(path, "alter Inhalt");
    uid_t owner = ::geteuid();
    gid_t group = ::getegid();
    // Only the superuser may give a file to another user. Anyone else can at most change the group
    // to one they belong to, so then the owner stays and only the group is tested.
    if (owner == 0) {
        owner = group = 65534; // nobody, nogroup
    } else {
        // Only a group of the user other than the first one shows that the group is kept.
        gid_t groups[64];
        // getgroups gives -1 on failure, for instance with more than 64 groups. max turns that
        // into an empty range, and the test is skipped.
        const int count = ::getgroups(64, groups);
        const auto other = std::find_if(groups, groups + std::max(count, 0),
                                        [](gid_t candidate) { return candidate != ::getegid(); });
        if (other == groups + std::max(count, 0)) {
            GTEST_SKIP() << "the user belongs to one group only";
        }
        group = *other;
    }
    ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write);
    // Read back from the file and not taken from the constants, so the comparison uses what the
    // file system really stored.
    const fs::perms permissions = fs::status(path).permissions();

    SaveXmlFile(document_, path);
    struct stat saved {};
    ASSERT_EQ(::stat(path.c_str(), &saved), 0);
    // A file created anew would belong to the user running the test and usually to their first
    // group, so both values show whether the save carried them over.
    EXPECT_EQ(saved.st_uid, owner);
    EXPECT_EQ(saved.st_gid, group);
    EXPECT_EQ(fs::status(path).permissions(), permissions);
    EXPECT_NE(Read(path), "alter Inhalt");
}

TEST_F(XmlFileTest, BrokenResourceGivesMessage217WithItsNumber) {
    using namespace std::string_view_literals;
    // The sv literals keep their length, so the zero byte in the last text stays part of it. As a
    // plain C string it would end at "<a>".
    const std::string_view texts[] = {"<InitDaten>"sv, "kein XML"sv, "<a/><b/>"sv, "<a>\0</a>"sv};
    for (const auto text : texts) {
        SCOPED_TRACE(std::string(text));
        const xmlDoc* before = document_.get();
        std::string message;
        EXPECT_FALSE(LoadXmlResource(document_, text, 143, message));
        // The full German text is compared, so the number 143 must appear in it as given. Unlike
        // for files, no line or reason follows.
        EXPECT_EQ(message, "Fehler beim Laden von XML-Resource (143).");
        EXPECT_EQ(document_.get(), before);
        EXPECT_EQ(GetAttrText(document_.Root(), "marke"), "alt");
    }
}

} // namespace
} // namespace tavir
