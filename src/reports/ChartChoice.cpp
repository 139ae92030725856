#include "reports/ChartChoice.h"

#include <QEventLoop>
#include <QTimer>
#include <QVariant>
#include <QWebEnginePage>

#include <algorithm>
#include <cctype>
#include <memory>

namespace tavir {
namespace {

constexpr int kAnswerMilliseconds = 10000;

// The check boxes of Diagramme.xsl carry the id of their chart's row, "tr_" and the Attr.
const QString kUntickedCharts = QStringLiteral(
    "Array.prototype.filter.call(document.querySelectorAll('input[type=checkbox][value^=\"tr_\"]'),"
    " function (box) { return !box.checked; })"
    ".map(function (box) { return box.value.slice(3); }).join(' ')");

} // namespace

std::string HiddenCharts(QWebEnginePage& page) {
    // The answer may come after waiting has ended; it then finds no one to tell.
    struct Answer {
        QEventLoop loop;
        QString text;
    };
    auto answer = std::make_shared<Answer>();
    const std::weak_ptr<Answer> waiting = answer;
    page.runJavaScript(kUntickedCharts, [waiting](const QVariant& result) {
        if (const auto told = waiting.lock()) {
            told->text = result.toString();
            told->loop.quit();
        }
    });
    QTimer::singleShot(kAnswerMilliseconds, &answer->loop, &QEventLoop::quit);
    answer->loop.exec();
    std::string hidden = answer->text.toStdString();
    // Attrs are names: nothing else of the page's answer reaches the stylesheet.
    std::erase_if(hidden,
                  [](unsigned char c) { return !(std::isalnum(c) || c == '_' || c == ' '); });
    return hidden;
}

} // namespace tavir
