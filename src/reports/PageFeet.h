#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace tavir {

class XmlDocument;

// The printed report with its foot on every page: the file's name without its folder (or
// "unbenannt"), the date and
// "Seite N von M", counted over the whole document. The feet are a page of their own
// (Seitenfuss.xsl), printed by the browser and laid over the report's pages with qpdf. input is
// any document for the stylesheet to run on (it reads none of it). Empty when the report is no
// PDF document or the feet could not be printed.
QByteArray WithPageFeet(const QByteArray& report, const XmlDocument& input, const QString& fileName,
                        const QDate& date = QDate::currentDate());

} // namespace tavir
