#include "reports/PagePrinter.h"

#include "reports/PageRights.h"
#include "reports/TemporaryPage.h"

#include <QColor>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPageLayout>
#include <QPageSize>
#include <QWebEnginePage>
#include <QWebEngineSettings>

#include <algorithm>
#include <exception>
#include <memory>

namespace tavir {
namespace {

constexpr int kPagesAtOnce = 2;

// Prints one page file after another, each in a browser page of its own that no one sees.
struct Printer {
    std::unique_ptr<QWebEnginePage> page;
    std::unique_ptr<TemporaryPage> file;
    int index = -1;
};

std::unique_ptr<TemporaryPage> PageFile(const std::string& html) {
    auto file = std::make_unique<TemporaryPage>();
    const auto size = static_cast<qint64>(html.size());
    if (!file->open() || file->write(html.data(), size) != size || !file->flush()) {
        return nullptr;
    }
    return file;
}

void PreparePaper(QWebEnginePage& page, const Paper& paper) {
    LimitPageRights(page);
    page.settings()->setAttribute(QWebEngineSettings::PrintElementBackgrounds, paper.backgrounds);
    // Without backgrounds the page's own white goes too, which the browser paints under all.
    page.setBackgroundColor(paper.backgrounds ? QColor(Qt::white) : QColor(Qt::transparent));
}

} // namespace

PagesOutcome PrintPagesToPdf(int count, const PageSource& pageHtml, const Paper& paper,
                             const std::function<bool()>& step, std::vector<QByteArray>& printed) {
    printed.assign(static_cast<std::size_t>(std::max(count, 0)), QByteArray());
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, paper.margins,
                             QPageLayout::Millimeter);
    PagesOutcome outcome = PagesOutcome::Printed;
    int started = 0;
    int finished = 0;
    // Pages asked for their print and not yet answered: the browser must not lose such a page
    // under its print, so printing that stops early waits for their answers.
    int printing = 0;
    QEventLoop loop;
    const auto end = [&](PagesOutcome reason) {
        outcome = reason;
        if (printing == 0) {
            loop.quit();
        }
    };
    std::function<void(Printer&)> startNext;
    const auto printedOne = [&](Printer& printer, const QByteArray& pdf) {
        --printing;
        // Printing ended already: the answer is only awaited.
        if (outcome != PagesOutcome::Printed) {
            if (printing == 0) {
                loop.quit();
            }
            return;
        }
        if (pdf.isEmpty()) {
            end(PagesOutcome::Failed);
            return;
        }
        printed[static_cast<std::size_t>(printer.index)] = pdf;
        ++finished;
        if (!step()) {
            end(PagesOutcome::Stopped);
        } else if (finished == count) {
            loop.quit();
        } else {
            startNext(printer);
        }
    };
    startNext = [&](Printer& printer) {
        if (started == count) {
            return;
        }
        printer.index = started++;
        try {
            printer.file = PageFile(pageHtml(printer.index));
        } catch (const std::exception&) {
            printer.file.reset();
        }
        if (!printer.file) {
            end(PagesOutcome::Failed);
            return;
        }
        // A page of its own for every file: a renderer that drew the pages before keeps much of
        // their memory. The one done is still in its own print answer, so it goes later.
        if (printer.page) {
            printer.page.release()->deleteLater();
        }
        printer.page = std::make_unique<QWebEnginePage>();
        QWebEnginePage* const page = printer.page.get();
        Printer* const target = &printer;
        PreparePaper(*page, paper);
        QObject::connect(
            page, &QWebEnginePage::loadFinished, &loop, [&, page, target](bool loaded) {
                if (outcome != PagesOutcome::Printed) {
                    return;
                }
                if (!loaded) {
                    end(PagesOutcome::Failed);
                    return;
                }
                // The charts draw in the page's load handler, which has run once loading has
                // finished.
                ++printing;
                page->printToPdf(
                    [&printedOne, target](const QByteArray& pdf) { printedOne(*target, pdf); },
                    layout);
            });
        LoadPageFile(*page, printer.file->fileName());
    };

    {
        std::vector<Printer> printers(static_cast<std::size_t>(std::min(count, kPagesAtOnce)));
        for (Printer& printer : printers) {
            if (outcome == PagesOutcome::Printed) {
                startNext(printer);
            }
        }
        // A failure before the first page loaded has quit a loop that was not running yet.
        if (count > 0 && outcome == PagesOutcome::Printed) {
            loop.exec();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return outcome;
}

QByteArray PrintHtmlToPdf(const std::string& html, const Paper& paper) {
    std::vector<QByteArray> printed;
    const auto page = [&](int) { return html; };
    const auto onward = [] { return true; };
    return PrintPagesToPdf(1, page, paper, onward, printed) == PagesOutcome::Printed
               ? printed.front()
               : QByteArray();
}

} // namespace tavir
