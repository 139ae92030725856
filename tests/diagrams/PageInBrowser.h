#pragma once

// A report page drawn by the browser engine, offscreen. The page is written into a folder of
// its own and loaded from there with the rights the view window gives its temporary file; what
// the scripts drew is read back as JSON through the page's own JavaScript.

#include "reports/PageRights.h"
#include "reports/SelfContainedPage.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>

#include <fstream>
#include <string>

namespace tavir {

// Keeps what the page's console says: the engine reports there every script and request that
// the page's policy refused.
class ListeningPage : public QWebEnginePage {
public:
    QStringList messages;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                  const QString&) override {
        messages << message;
    }
};

class PageInBrowser {
public:
    PageInBrowser() { LimitPageRights(page_); }

    // True when the page loaded; its scripts (taken in from the build folder, as the program
    // takes them in from its own) have run by then.
    bool Load(const std::string& html) {
        const QString file = folder_.filePath(QStringLiteral("seite.html"));
        std::ofstream(file.toStdString(), std::ios::binary)
            << MakeSelfContained(html, TAVIR_PROGRAM_FOLDER);
        bool loaded = false;
        QEventLoop loop;
        QObject::connect(&page_, &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
            loaded = ok;
            loop.quit();
        });
        LoadPageFile(page_, file);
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

    // Evaluates the expression every tenth of a second until it is true or ten seconds passed.
    bool WaitUntil(const QString& expression) {
        for (int tries = 0; tries < 100; ++tries) {
            if (Evaluate(expression).toBool()) {
                return true;
            }
            QEventLoop pause;
            QTimer::singleShot(100, &pause, &QEventLoop::quit);
            pause.exec();
        }
        return false;
    }

    const QStringList& ConsoleMessages() const { return page_.messages; }

private:
    // A page that never answers fails its test instead of hanging the run.
    static void Wait(QEventLoop& loop) {
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
    }

    QTemporaryDir folder_;
    ListeningPage page_;
};

} // namespace tavir
