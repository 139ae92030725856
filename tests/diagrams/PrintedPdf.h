#pragma once

// A page printed to PDF as the program prints it, for reading back (PdfFile).

#include "PdfFile.h"
#include "reports/PagePrinter.h"
#include "reports/SelfContainedPage.h"

#include <QFile>

#include <string>

namespace tavir {

// A page printed, as the program prints it, to a PDF document.
class PrintedPdf : public PdfFile {
public:
    // The page is written into a temporary file (as the view window does) and printed from
    // there.
    explicit PrintedPdf(const std::string& html)
        : PrintedPdf(PrintHtmlToPdf(MakeSelfContained(html, TAVIR_PROGRAM_FOLDER))) {}

    explicit PrintedPdf(const QByteArray& pdf) : PdfFile(QString()) {
        path_ = folder_.filePath(QStringLiteral("seite.pdf"));
        EXPECT_FALSE(pdf.isEmpty());
        QFile file(path_);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
    }
};

} // namespace tavir
