#pragma once

#include "exchange/AttributeGuard.h"

#include <libxml/xmlreader.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavir {

class ZipArchive;
class ZipEntry;

// Walks the nodes of one part of a workbook with libxml2's reader, the part unpacked piece by
// piece as the reader asks for it, so that memory stays small whatever the part's size: no
// network, no DTD, no entities, libxml2's default limits, UTF-8. A part that is not well-formed,
// that declares anything or holds a start tag with too many attributes is refused with
// ImportFileError.
class WorkbookXmlReader {
public:
    // The archive must outlive the reader; partName is the part's name in the archive.
    WorkbookXmlReader(const ZipArchive& archive, std::string_view partName);
    ~WorkbookXmlReader();
    WorkbookXmlReader(const WorkbookXmlReader&) = delete;
    WorkbookXmlReader& operator=(const WorkbookXmlReader&) = delete;

    // The next node; false at the end of the part.
    bool Next();

    bool IsStart(std::string_view ns, std::string_view localName) const;
    bool IsEnd(std::string_view ns, std::string_view localName) const;
    // A start tag that closes itself: no end follows.
    bool IsEmptyElement() const;
    bool IsText() const;
    int Depth() const;
    std::string_view Value() const;
    std::optional<std::string> Attribute(std::string_view ns, std::string_view localName) const;
    // The text inside the current start tag up to its end, the reader then on the end; texts of
    // the elements named skip are left out.
    std::string ElementText(std::string_view ns, std::string_view skip = {});

private:
    [[noreturn]] void Refuse() const;
    // libxml2 asks for the next piece of the part.
    static int ReadPiece(void* context, char* buffer, int size);
    bool Matches(int type, std::string_view ns, std::string_view localName) const;

    struct Free {
        void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
    };
    std::string m_partName;
    std::unique_ptr<ZipEntry> m_entry;
    AttributeGuard m_guard;
    // Why reading a piece failed, passed on once libxml2 has returned.
    std::exception_ptr m_failure;
    std::unique_ptr<xmlTextReader, Free> m_reader;
};

} // namespace tavir
