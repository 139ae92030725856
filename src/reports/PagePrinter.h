#pragma once

#include <QByteArray>
#include <QString>

class QWebEnginePage;

namespace tavir {

// The page as a PDF document, A4 portrait, printed the way the browser prints it (backgrounds
// included). Waits for the document; empty when printing failed.
QByteArray PrintPageToPdf(QWebEnginePage& page);

// Loads the page file into a browser page that no one sees, waits until it and its charts are
// drawn, and prints it as PDF. Needs a running GUI application (the offscreen platform will do);
// empty when the page did not load or printing failed.
QByteArray PrintFileToPdf(const QString& pagePath);

} // namespace tavir
