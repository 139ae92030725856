/*
 * Sends a PDF document to a printer in one of two ways. For a PDF file without a page range the
 * bytes are written out unchanged; otherwise each page is rendered to an image and painted on a
 * sheet of its own. The second way waits for the document to load before it asks for its pages.
 */
#include "reports/PdfPrinting.h"

#include <QBuffer>
#include <QEventLoop>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

namespace tavir {
namespace {

// Finer pictures only make the printer's spool larger: the report's smallest text is 8 pt.
constexpr int kMostDotsPerInch = 300;

} // namespace

bool PrintPdf(const QByteArray& pdf, QPrinter& printer) {
    // A fromPage of 0 means that no range was set, so the whole document is printed.
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    // Printing the whole document into a PDF file: the document itself, its text kept as text.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
        !range) {
        // QSaveFile replaces the target only in commit, so a failed write leaves an existing file
        // as it was.
        QSaveFile file(printer.outputFileName());
        return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.commit();
    }
    QByteArray bytes = pdf;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    QEventLoop loading;
    QObject::connect(&document, &QPdfDocument::statusChanged, &loading, [&] {
        if (document.status() != QPdfDocument::Status::Loading) {
            loading.quit();
        }
    });
    document.load(&buffer);
    // Loading may be over when load returns. The quit has then come too early to count, and exec
    // would wait for a change that never comes.
    if (document.status() == QPdfDocument::Status::Loading) {
        loading.exec();
    }
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0) {
        return false;
    }
    // The printer counts pages from 1, the document from 0. Pages 2 to 9 of a document with five
    // pages give first 1 and last 4.
    const int first = range ? printer.fromPage() - 1 : 0;
    const int last =
        std::min(range ? printer.toPage() - 1 : document.pageCount() - 1, document.pageCount() - 1);
    // The viewport then covers the whole sheet; the PDF pages bring their own margins.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const QRect target = painter.viewport();
    const double dotsPerInch = std::min(printer.resolution(), kMostDotsPerInch);
    for (int i = first; i <= last; ++i) {
        if (i > first && !printer.newPage()) {
            return false;
        }
        // A point is 1/72 inch: a page 595 points wide at 300 dpi becomes an image 2479 pixels
        // wide, which drawImage scales to the sheet.
        const QSizeF points = document.pagePointSize(i);
        const QSize size((points * dotsPerInch / 72).toSize());
        painter.drawImage(target, document.render(i, size));
    }
    return painter.end();
}

} // namespace tavir
