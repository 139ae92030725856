#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace tavir {

class XmlDocument;

// A printed part of a report with its foot on every page: the file's name without its folder
// (or "unbenannt"), the date and "Seite N von M", counted over the whole document, of which the
// part's first page is page firstPage of pageCount. The feet are a page of their own
// (Seitenfuss.xsl), printed by the browser and laid over the part's pages with qpdf. input is any
// document for the stylesheet to run on (it reads none of it). Empty when the part is no PDF
// document or the feet could not be printed.
QByteArray WithPageFeet(const QByteArray& part, int firstPage, int pageCount,
                        const XmlDocument& input, const QString& fileName, const QDate& date);

} // namespace tavir
