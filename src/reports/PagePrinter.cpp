#include "reports/PagePrinter.h"

#include <QEventLoop>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>

namespace tavir {

QByteArray PrintPageToPdf(QWebEnginePage& page) {
    page.settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds, true);
    QByteArray pdf;
    QEventLoop printed;
    page.printToPdf(
        [&](const QByteArray& bytes) {
            pdf = bytes;
            printed.quit();
        },
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                    QPageLayout::Millimeter));
    printed.exec();
    return pdf;
}

QByteArray PrintFileToPdf(const QString& pagePath) {
    QWebEnginePage page;
    bool loaded = false;
    QEventLoop loading;
    QObject::connect(&page, &QWebEnginePage::loadFinished, &loading, [&](bool ok) {
        loaded = ok;
        loading.quit();
    });
    page.load(QUrl::fromLocalFile(pagePath));
    loading.exec();
    // The charts draw in the page's load handler, which has run once loading has finished.
    return loaded ? PrintPageToPdf(page) : QByteArray();
}

} // namespace tavir
