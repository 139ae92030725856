#pragma once

// A report page drawn by the browser engine, offscreen. The page is written into a folder of
// its own and loaded from there, as the view window loads its temporary file; what the scripts
// drew is read back as JSON through the page's own JavaScript.

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>

#include <fstream>
#include <string>

namespace tavir {

class PageInBrowser {
public:
    // True when the page loaded; its scripts have run by then.
    bool Load(const std::string& html) {
        const QString file = folder_.filePath(QStringLiteral("seite.html"));
        std::ofstream(file.toStdString(), std::ios::binary) << html;
        bool loaded = false;
        QEventLoop loop;
        QObject::connect(&page_, &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
            loaded = ok;
            loop.quit();
        });
        page_.load(QUrl::fromLocalFile(file));
        Wait(loop);
        return loaded;
    }

    // The value of a JavaScript expression, carried over as JSON (undefined becomes null).
    QJsonValue Evaluate(const QString& expression) {
        QString json;
        QEventLoop loop;
        page_.runJavaScript(QStringLiteral("JSON.stringify([%1])").arg(expression),
                            [&](const QVariant& result) {
                                json = result.toString();
                                loop.quit();
                            });
        Wait(loop);
        const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
        return document.isArray() ? document.array().at(0) : QJsonValue(QJsonValue::Undefined);
    }

private:
    // A page that never answers fails its test instead of hanging the run.
    static void Wait(QEventLoop& loop) {
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }

    QTemporaryDir folder_;
    QWebEnginePage page_;
};

} // namespace tavir
