#pragma once

#include <QString>

namespace tavir {

class XmlDocument;

// What --report was asked for.
struct ReportRequest {
    QString reportName; // one of the names of the view window's report list
    QString file;       // a data file or an interface file
    QString target;     // ends in .html, .htm or .pdf
    QString kennzahl;   // the station of a one-station page; empty: the first station
    bool pageBreak = false;
};

// --report: renders one report or diagram of the file into the target, as the view window shows
// it. A page is written self-contained; a PDF document is printed in an offscreen browser once
// the page and its charts are drawn. Returns the program's exit code.
int RunReport(const ReportRequest& request, const XmlDocument& reference);

} // namespace tavir
