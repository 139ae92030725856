#include "reports/PagePrinter.h"

#include "reports/PageRights.h"

#include <QColor>
#include <QDir>
#include <QEventLoop>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryFile>
#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace tavir {

QByteArray PrintPageToPdf(QWebEnginePage& page, const Paper& paper) {
    page.settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds, paper.backgrounds);
    // Without backgrounds the page's own white goes too, which the browser paints under all.
    page.setBackgroundColor(paper.backgrounds ? QColor(Qt::white) : QColor(Qt::transparent));
    QByteArray pdf;
    QEventLoop printed;
    page.printToPdf(
        [&](const QByteArray& bytes) {
            pdf = bytes;
            printed.quit();
        },
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, paper.margins,
                    QPageLayout::Millimeter));
    printed.exec();
    return pdf;
}

QByteArray PrintFileToPdf(const QString& pagePath, const Paper& paper) {
    QWebEnginePage page;
    LimitPageRights(page);
    bool loaded = false;
    QEventLoop loading;
    QObject::connect(&page, &QWebEnginePage::loadFinished, &loading, [&](bool ok) {
        loaded = ok;
        loading.quit();
    });
    LoadPageFile(page, pagePath);
    loading.exec();
    // The charts draw in the page's load handler, which has run once loading has finished.
    return loaded ? PrintPageToPdf(page, paper) : QByteArray();
}

QByteArray PrintHtmlToPdf(const std::string& html, const Paper& paper) {
    QTemporaryFile page(QDir::tempPath() + QStringLiteral("/~DEXXXXXX.htm"));
    const auto size = static_cast<qint64>(html.size());
    if (!page.open() || page.write(html.data(), size) != size || !page.flush()) {
        return {};
    }
    return PrintFileToPdf(page.fileName(), paper);
}

} // namespace tavir
