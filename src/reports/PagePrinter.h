#pragma once

#include <QByteArray>
#include <QMarginsF>
#include <QString>

#include <string>

class QWebEnginePage;

namespace tavir {

// How a page goes on A4 portrait: its margins in millimetres, and whether backgrounds are
// printed (the page's white too).
struct Paper {
    QMarginsF margins;
    bool backgrounds;
};

// A report's paper, coloured as on screen; its feet (PageFeet.h) lie in the bottom margin.
inline const Paper kReportPaper{QMarginsF(10, 10, 10, 12), true};
// A page to be laid over another: no margins, nothing but its ink.
inline const Paper kOverlayPaper{QMarginsF(), false};

// The page as a PDF document, printed the way the browser prints it. Waits for the document;
// empty when printing failed.
QByteArray PrintPageToPdf(QWebEnginePage& page, const Paper& paper = kReportPaper);

// Loads the page file (self-contained, see MakeSelfContained) into a browser page that no one
// sees, with no more rights than a report page needs (LimitPageRights), waits until it and its
// charts are drawn, and prints it as PDF. Needs a running GUI application (the offscreen platform
// will do); empty when the page did not load or printing failed.
QByteArray PrintFileToPdf(const QString& pagePath, const Paper& paper = kReportPaper);

// The same for a page given as HTML: it is written into a temporary file first, which is gone
// again when the function returns.
QByteArray PrintHtmlToPdf(const std::string& html, const Paper& paper = kReportPaper);

} // namespace tavir
