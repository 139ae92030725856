#pragma once

#include <QByteArray>

#include <vector>

// Printed documents put together page by page with qpdf: a foot laid over every page, parts
// printed one after another joined into one document.

namespace tavir {

// The number of pages of a PDF document; 0 when it is none.
int PdfPageCount(const QByteArray& pdf);

// The document with page i of overlay drawn over its page i, for every page both have. Empty
// when either is no PDF document.
QByteArray OverlaidPdf(const QByteArray& document, const QByteArray& overlay);

// One document of the pages of all documents in their order. Empty when one is no PDF document.
QByteArray JoinedPdf(const std::vector<QByteArray>& documents);

} // namespace tavir
