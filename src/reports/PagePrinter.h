#pragma once

#include <QByteArray>
#include <QMarginsF>

#include <functional>
#include <string>
#include <vector>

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

enum class PagesOutcome { Printed, Failed, Stopped };

// Page index (from 0) of a series as self-contained HTML (MakeSelfContained); may throw
// std::exception, which fails the printing.
using PageSource = std::function<std::string(int index)>;

// Prints count pages as PDF documents into printed (index by index), the way the browser prints
// them: each page is written into a temporary file and loaded into a browser page that no one sees,
// with no more rights than a report page needs (LimitPageRights), and printed once it and its
// charts are drawn. Two browser pages print at once, each taking the next page when done: a page's
// renderer keeps one core busy only half of the time. step is asked after every page printed;
// false stops printing. Needs a running GUI application (the offscreen platform will do).
PagesOutcome PrintPagesToPdf(int count, const PageSource& pageHtml, const Paper& paper,
                             const std::function<bool()>& step, std::vector<QByteArray>& printed);

// One page given as HTML, printed as above; empty when the page did not load or printing failed.
QByteArray PrintHtmlToPdf(const std::string& html, const Paper& paper = kReportPaper);

} // namespace tavir
