#pragma once

#include <QByteArray>

class QPrinter;

namespace tavir {

// Prints the pages of a PDF document on the printer (or into its preview), each drawn as a
// picture of the printer's resolution, at most 300 dpi, filling the printer's page; the page
// range the user chose is kept. A printer that writes a PDF file gets the document itself, unless
// a page range was chosen. False when the document cannot be read or the printer fails.
bool PrintPdf(const QByteArray& pdf, QPrinter& printer);

} // namespace tavir
