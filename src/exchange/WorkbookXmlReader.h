#pragma once

#include <libxml/xmlreader.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavir {

// Walks the nodes of one part of a workbook with libxml2's reader, so that memory stays small
// whatever the part's size: no network, no DTD, no entities, libxml2's default limits. A part that
// is not well-formed or that has a document type declaration is refused with ImportFileError.
class WorkbookXmlReader {
public:
    // The bytes must outlive the reader; partName names the part in messages.
    WorkbookXmlReader(std::string_view bytes, std::string_view partName);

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
    bool Matches(int type, std::string_view ns, std::string_view localName) const;

    struct Free {
        void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
    };
    std::unique_ptr<xmlTextReader, Free> m_reader;
    std::string m_partName;
};

} // namespace tavir
