#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

// Printed documents put together page by page with qpdf: a foot laid over every page, parts
// printed one after another joined into one document.

namespace tavir {

// The number of pages of a PDF document; 0 when it is none.
int PdfPageCount(const QByteArray& pdf);

// The document with page i of overlay drawn over its page i, for every page both have. Empty
// when either is no PDF document.
QByteArray OverlaidPdf(const QByteArray& document, const QByteArray& overlay);

// The targets (URIs) of the links on page index (from 0), in their order; none when there is no
// such page or document.
std::vector<std::string> PdfLinkTargets(const QByteArray& pdf, int index);

// The document's first pages (all when it has fewer), without any link. Empty when it is no PDF
// document.
QByteArray PdfFirstPagesWithoutLinks(const QByteArray& pdf, int pages);

// One document of the pages of the documents in the files, in their order; qpdf reads from each
// file only what it writes. Empty when one is no PDF document.
QByteArray JoinedPdf(const std::vector<QString>& files);

} // namespace tavir
