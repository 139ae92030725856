#pragma once

#include <string>
#include <string_view>

namespace tavir {

class XmlDocument;

// The template for the year after the report's: the header with the next observation year, every
// station with its measuring points (every survey kept), and no monthly, daily or annual value.
// Whatever else the file holds stays, as it does through opening and saving. Returns empty with
// vorlage holding the template, or the message why there is none and vorlage unchanged. The
// report is only read; IDs stay as they are, since opening a file numbers it anew.
std::string BuildFolgejahrVorlage(const XmlDocument& report, XmlDocument& vorlage);

// The subject for the next year: every number in it that is the old year becomes the new one; a
// longer number that merely contains it ("20045", "Nr. 12004") stays.
std::string BetreffFuerJahr(std::string_view betreff, std::string_view altesJahr,
                            std::string_view neuesJahr);

} // namespace tavir
