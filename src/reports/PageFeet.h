#pragma once

#include <QDate>
#include <QString>

#include <string>

namespace tavir {

class XmlDocument;

// The feet of the pages first to last of a printed report of pageCount pages, as a page of their
// own (Seitenfuss.xsl) to be printed on overlay paper and laid over those pages (OverlaidPdf): on
// every page the file's name without its folder (or "unbenannt"), the date and "Seite N von M".
// input is any document for the stylesheet to run on (it reads none of it). Throws XmlError.
std::string PageFeetHtml(const XmlDocument& input, int first, int last, int pageCount,
                         const QString& fileName, const QDate& date);

} // namespace tavir
