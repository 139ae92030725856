#pragma once

#include "reports/PartWindow.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstddef>
#include <functional>
#include <string>

namespace tavir {

class XmlDocument;

// Told after every step of printing how many of how many are done; returns false to stop.
using PrintProgress = std::function<bool(int done, int total)>;

struct PrintedReport {
    QByteArray pdf;         // empty when printing failed or was stopped
    bool cancelled = false; // stopped by the progress
};

// About this much of a page prints as one part (PagePartition): some 30 pages of daily values,
// which the browser prints in a few hundred megabytes. Larger parts cost more memory and, per
// page, more time too; smaller ones spend more of it starting each part.
inline constexpr std::size_t kPrintPartBytes = 512u << 10;

// The report page html (rendered with part marks, p_Teilmarken) as the printed document, its
// pages as the page printed in one piece would have them: printed in parts one after another
// (PrintPagesToPdf), each beginning with what the last page of the part before began with, that
// page left out; each part kept in a temporary file until the feet, counted over the whole
// document (PageFeetHtml, with input, fileName and date), are laid over and qpdf joins them. Needs
// a running GUI application; progress is asked after every part printed, every part's feet and
// the joining.
PrintedReport PrintReport(std::string html, const XmlDocument& input, const QString& fileName,
                          const PrintProgress& progress, const QDate& date = QDate::currentDate(),
                          std::size_t partBytes = kPrintPartBytes);
// The same, its page made a few stations at a time as the parts need them.
PrintedReport PrintReport(const PagesOfStations& pages, const XmlDocument& input,
                          const QString& fileName, const PrintProgress& progress,
                          const QDate& date = QDate::currentDate(),
                          std::size_t partBytes = kPrintPartBytes);

} // namespace tavir
