#pragma once

// A PDF document read back with Debian's poppler-utils (pdftotext, pdfinfo, pdffonts, pdftohtml,
// pdfimages, pdftoppm): its text, its pages, its fonts, where its images lie on which page, and
// its pages as pictures.

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tavir {

// An image on a printed page, in the page's own units (pdftohtml's), with the page's height.
struct PdfImage {
    int page = 0;
    double top = 0;
    double left = 0;
    double width = 0;
    double height = 0;
    double pageHeight = 0;

    double bottom() const { return top + height; }
    double heightInMm() const { return height / pageHeight * 297; }
};

// A PDF document read with poppler-utils; what the tools write goes into a folder of its own.
class PdfFile {
public:
    explicit PdfFile(QString path) : path_(std::move(path)) {}

    // The text in reading order, as a user would copy it.
    QString Text() const { return Run(QStringLiteral("pdftotext"), {path_, QStringLiteral("-")}); }

    // The text of one page (from 1).
    QString PageText(int page) const {
        const QString number = QString::number(page);
        return Run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"),
                                                 number, path_, QStringLiteral("-")});
    }

    int PageCount() const {
        static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
        return pages.match(Run(QStringLiteral("pdfinfo"), {path_})).captured(1).toInt();
    }

    QString Fonts() const { return Run(QStringLiteral("pdffonts"), {path_}); }

    std::vector<PdfImage> Images() const {
        const QString xml =
            Run(QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-stdout"),
                                              path_, folder_.filePath(QStringLiteral("bild"))});
        static const QRegularExpression page(
            QStringLiteral(R"re(<page number="(\d+)"[^>]* height="([\d.]+)")re"));
        static const QRegularExpression image(QStringLiteral(
            R"re(<image top="(-?[\d.]+)" left="(-?[\d.]+)" width="([\d.]+)" height="([\d.]+)")re"));
        std::vector<PdfImage> images;
        PdfImage current;
        for (const QString& line : xml.split(u'\n')) {
            if (const auto match = page.match(line); match.hasMatch()) {
                current.page = match.captured(1).toInt();
                current.pageHeight = match.captured(2).toDouble();
            } else if (const auto found = image.match(line); found.hasMatch()) {
                current.top = found.captured(1).toDouble();
                current.left = found.captured(2).toDouble();
                current.width = found.captured(3).toDouble();
                current.height = found.captured(4).toDouble();
                images.push_back(current);
            }
        }
        return images;
    }

    // The first image of a page as it was drawn (a chart's canvas), pixel for pixel.
    QImage DrawnImage(int page) const {
        const QString prefix = folder_.filePath(QStringLiteral("roh"));
        const QString number = QString::number(page);
        Run(QStringLiteral("pdfimages"), {QStringLiteral("-png"), QStringLiteral("-f"), number,
                                          QStringLiteral("-l"), number, path_, prefix});
        return QImage(prefix + QStringLiteral("-000.png"));
    }

    // A page as a picture at the given resolution.
    QImage Page(int page, int dpi) const {
        const QString prefix = folder_.filePath(QStringLiteral("seite"));
        const QString number = QString::number(page);
        Run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
             QStringLiteral("-f"), number, QStringLiteral("-l"), number,
             QStringLiteral("-singlefile"), path_, prefix});
        return QImage(prefix + QStringLiteral(".png"));
    }

    // The widest run of ink on any line of a page above its foot (the bottom 12 mm), in
    // millimetres: the widest table.
    double WidestLineInMm(int page) const {
        constexpr int kDpi = 100;
        const QImage picture = Page(page, kDpi);
        EXPECT_FALSE(picture.isNull());
        int widest = 0;
        for (int y = 0; y < picture.height() * (297 - 12) / 297; ++y) {
            int left = -1;
            int right = -1;
            for (int x = 0; x < picture.width(); ++x) {
                if (QColor(picture.pixel(x, y)).lightness() < 250) {
                    left = left < 0 ? x : left;
                    right = x;
                }
            }
            widest = std::max(widest, left < 0 ? 0 : right - left + 1);
        }
        return widest * 25.4 / kDpi;
    }

protected:
    QTemporaryDir folder_;
    QString path_;

private:
    static QString Run(const QString& tool, const QStringList& arguments) {
        QProcess process;
        process.start(tool, arguments);
        EXPECT_TRUE(process.waitForFinished(60000))
            << tool.toStdString() << " is missing (poppler-utils) or hangs";
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
};

} // namespace tavir
