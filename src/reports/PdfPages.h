#pragma once

#include <QByteArray>

// Printed documents put together page by page with qpdf: a foot laid over every page.

namespace tavir {

// The number of pages of a PDF document; 0 when it is none.
int PdfPageCount(const QByteArray& pdf);

// The document with page i of overlay drawn over its page i, for every page both have. Empty
// when either is no PDF document.
QByteArray OverlaidPdf(const QByteArray& document, const QByteArray& overlay);

} // namespace tavir
