#include "document/XmlFile.h"

#include "document/Messages.h"
#include "document/XmlDocument.h"
#include "document/XmlError.h"

#include <libxml/parser.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <system_error>

namespace tavir {
namespace {

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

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

XmlDocPtr Prepared(xmlDoc* parsed) {
    XmlDocPtr document(parsed);
    if (document) {
        DropBlankText(reinterpret_cast<xmlNode*>(document.get()));
    }
    xmlResetLastError();
    return document;
}

std::string SystemText(const std::error_code& error) {
    const std::string text = error.message();
    return text.empty() ? std::string(MessageText(5002)) : text;
}

struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
    // Short, so that a target name of the longest length the file system allows still works.
    std::random_device random;
    return target.parent_path() / (".tavir-" + std::to_string(random()) + ".tmp");
}

[[noreturn]] void ThrowSaveError(const std::string& path, const std::error_code& error) {
    throw XmlError(FormatMessage(5001, {path}) + "\n\n" + SystemText(error));
}

} // namespace

bool LoadXmlFile(XmlDocument& document, const std::string& path, std::string& message) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        if (!error) {
            error = std::make_error_code(std::errc::no_such_file_or_directory);
        }
        message = FormatMessage(224, {path}) + "\n\n" + SystemText(error);
        return false;
    }
    XmlDocPtr parsed = Prepared(xmlReadFile(path.c_str(), nullptr, kParseOptions));
    if (!parsed || !xmlDocGetRootElement(parsed.get())) {
        message = FormatMessage(224, {path});
        return false;
    }
    document.Replace(std::move(parsed));
    return true;
}

bool LoadXmlResource(XmlDocument& document, std::string_view text, int number,
                     std::string& message) {
    XmlDocPtr parsed = Prepared(
        xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, kParseOptions));
    if (!parsed || !xmlDocGetRootElement(parsed.get())) {
        message = FormatMessage(217, {static_cast<long long>(number)});
        return false;
    }
    document.Replace(std::move(parsed));
    return true;
}

void SaveXmlFile(const XmlDocument& document, const std::string& path) {
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(document.get(), &bytes, &size, "ISO-8859-1", 1);
    const XmlCharPtr text(bytes);
    if (!bytes) {
        ThrowLastXmlError("Das Dokument konnte nicht geschrieben werden.");
    }

    const std::filesystem::path target(path);
    const std::filesystem::path temporary = TemporaryBeside(target);
    {
        std::unique_ptr<std::FILE, FileClose> file(std::fopen(temporary.string().c_str(), "wbx"));
        if (!file) {
            ThrowSaveError(path, std::error_code(errno, std::generic_category()));
        }
        const bool written = std::fwrite(bytes, 1, static_cast<std::size_t>(size), file.get()) ==
                                 static_cast<std::size_t>(size) &&
                             std::fflush(file.get()) == 0;
        const int writeError = errno;
        if (!written || std::fclose(file.release()) != 0) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            ThrowSaveError(path,
                           std::error_code(written ? errno : writeError, std::generic_category()));
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        ThrowSaveError(path, error);
    }
}

} // namespace tavir
