/*
 * Switches off the page settings a report does not need and puts an interceptor on the page that
 * refuses requests for other addresses. The interceptor is a child of the page and is looked up
 * there, so no other state is kept. LimitPageRights must run before LoadPageFile, which can only
 * tell an interceptor that exists which file to let through.
 */
#include "reports/PageRights.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>

namespace tavir {
namespace {

// Lets through the one page file and blocks all else.
class RequestGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void SetPageFile(const QUrl& pageFile) { m_pageFile = pageFile; }

    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        // The fragment is dropped, so an address like page.htm#top still counts as the page file.
        // Before SetPageFile the stored address is empty and matches no real request.
        info.block(info.requestUrl().adjusted(QUrl::RemoveFragment) != m_pageFile);
    }

private:
    QUrl m_pageFile;
};

RequestGuard* GuardOf(QWebEnginePage& page) {
    return page.findChild<RequestGuard*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

void LimitPageRights(QWebEnginePage& page) {
    QWebEngineSettings* settings = page.settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanPaste, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, false);
    settings->setAttribute(QWebEngineSettings::HyperlinkAuditingEnabled, false);
    // A repeated call keeps the guard already there, with its file. The page is the guard's parent
    // and deletes it.
    if (!GuardOf(page)) {
        page.setUrlRequestInterceptor(new RequestGuard(&page));
    }
}

void LoadPageFile(QWebEnginePage& page, const QString& pageFile) {
    const QUrl url = QUrl::fromLocalFile(pageFile);
    // The guard must know the file before loading starts, or it would refuse the page's own
    // request.
    if (RequestGuard* guard = GuardOf(page)) {
        guard->SetPageFile(url);
    }
    page.load(url);
}

} // namespace tavir
