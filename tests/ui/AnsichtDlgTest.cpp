// The view window as the user meets it: the report choice, the station choice, the page in the
// browser, the temporary file, and the shell's print mode for data and interface files.

#include "../diagrams/PdfFile.h"
#include "ScriptedDialogs.h"

#include "app/Program.h"
#include "app/Startup.h"
#include "document/Messages.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"
#include "ui/AnsichtDlg.h"
#include "ui/DruckModus.h"
#include "ui/PdfVorschau.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPdfDocument>
#include <QPdfView>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <memory>
#include <string>

namespace tavir {
namespace {

constexpr const char* kReport = R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<quantitative_messdaten AppInfo="TAVIR quantitativ" AppVersion="1.0.0">
<kopf schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr="2023" auftraggeber="B"
 anlass="1m100" empfaenger="Amt" betreff="Jahresbericht 2023" objektname="Anlage Nord"
 betreiber="Werk">
<messstelle ID="7" kennzahl="4110793400001" name="Brunnen Ost">
<monatswerte><mw ID="8" m="3" mg_Entn="1234,5" mph="450"/></monatswerte></messstelle>
<messstelle kennzahl="123" name="Quelle"/>
</kopf>
</quantitative_messdaten>
)";

// The same first station as in kReport, but with kopf as the root, no IDs, and the monthly value
// as an mw directly below the station. Print mode has to turn it into the same station entry.
constexpr const char* kInterfaceFile = R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<kopf schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr="2023" auftraggeber="B"
 anlass="1m100" empfaenger="Amt" betreff="Jahresbericht 2023" objektname="Anlage Nord"
 betreiber="Werk" absender="Werk" beginn="1.1.2023" ende="31.12.2023">
<messstelle kennzahl="4110793400001" name="Brunnen Ost">
<mw zp="01.03.2023" ze="M" wa="SUM" mg="Entn/Abl" e="m3" w="1234,5"/>
</messstelle>
</kopf>
)";

const std::string kInterfaceFileTwiceMarch =
    std::string(kInterfaceFile)
        .replace(std::string(kInterfaceFile).find("</messstelle>"), 0,
                 R"(<mw zp="01.03.2023" ze="M" wa="SUM" mg="Entn/Abl" e="m3" w="99"/>)");

// Zeige blocks while its modal window is open, so a test arms a timer with WhenShown first and
// calls Zeige afterwards. The timer fires inside the window's event loop, runs the test's checks
// there and closes the window, which lets Zeige return. Checks after Zeige see what is left
// behind.
class AnsichtDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works without its
        // folder or the reference data.
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(LoadReferenceData(reference).isEmpty());
    }

    // The file is closed when the function returns, so the text is on disk before a caller opens
    // the path. EXPECT is used because a fatal ASSERT cannot stand in a function that returns a
    // value.
    QString WriteFile(const char* name, const char* text) {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    void LoadReport(const char* text = kReport) {
        std::string message;
        ASSERT_TRUE(LoadXmlFile(data, ToPathText(WriteFile("bericht.quant", text)), message))
            << message;
    }

    static std::filesystem::path ToPathText(const QString& path) {
        return std::filesystem::path(path.toStdString());
    }

    // Once the modal window has come up and shows its first page, hands it to look and closes
    // it; shown tells whether a window came up. The window is looked for again and again rather
    // than once: the browser engine starts with event loops of its own, in which a single look
    // could come too early. Looking ends with the returned object.
    [[nodiscard]] static std::unique_ptr<QTimer>
    WhenShown(bool& shown, std::function<void(C_AnsichtDlg&)> look) {
        shown = false;
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(10);
        QTimer* poll = timer.get();
        // look is copied because the timer outlives this call. shown is held by reference, so the
        // caller's flag must live at least as long as the returned timer.
        QObject::connect(poll, &QTimer::timeout, [poll, &shown, look] {
            auto* window = qobject_cast<C_AnsichtDlg*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible()) {
                return;
            }
            // Stopped before the wait and before look, since both may run event loops of their
            // own. A timer still running would fire in them and enter this function a second time.
            poll->stop();
            shown = true;
            QSignalSpy page(window, &C_AnsichtDlg::pageShown);
            // The first page may already be there, and then no further signal needs to come; the
            // wait of up to 30 seconds happens only if it is not.
            EXPECT_TRUE(window->IsPageShown() || page.wait(30000));
            look(*window);
            // Ends the modal loop, also after a fatal failure inside look, because ASSERT leaves
            // just the lambda.
            window->reject();
        });
        timer->start();
        return timer;
    }

    // Clicks the window's button of that name; it returns when what the button opened is closed.
    static void Click(QWidget& window, const QString& name) {
        // Compares the accessible name, not the caption. A name that matches no button clicks
        // nothing, so callers check the effect of the click.
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->accessibleName() == name) {
                button->click();
            }
        }
    }

    // Does what is asked with the modal window of that kind once it shows.
    template <typename Window>
    static std::unique_ptr<QTimer> WhenOpen(std::function<void(Window&)> act) {
        // Polls like WhenShown, but neither waits for a page nor closes the window: act has to
        // close it, or the click that opened it does not return. It must be armed before that
        // click.
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(10);
        QTimer* poll = timer.get();
        QObject::connect(poll, &QTimer::timeout, [poll, act] {
            if (auto* window = qobject_cast<Window*>(QApplication::activeModalWidget())) {
                poll->stop();
                act(*window);
            }
        });
        timer->start();
        return timer;
    }

    static QString PageText(C_AnsichtDlg& window) {
        QString text;
        QEventLoop loop;
        // The browser delivers the text later through the callback. The local loop keeps this
        // function, and with it the captured variables, alive until then.
        window.browser()->page()->toPlainText([&](const QString& shown) {
            text = shown;
            loop.quit();
        });
        loop.exec();
        return text;
    }

    // Renders the report of that row and waits for the browser to show it.
    static void Choose(C_AnsichtDlg& window, int row) {
        // The spy exists before the row changes, so a quick signal is not missed. A combo box
        // reports no change for the row it already shows, so callers pass a different one.
        QSignalSpy page(&window, &C_AnsichtDlg::pageShown);
        window.reportList()->setCurrentIndex(row);
        EXPECT_TRUE(page.wait(30000));
    }

    QTemporaryDir folder;
    XmlDocument data;
    XmlDocument reference;
    ScriptedDialogs dialogs;
};

TEST_F(AnsichtDlgTest, ShowsTheChosenReportAndCleansUp) {
    LoadReport();
    C_AnsichtDlg window(data, reference, dialogs);
    window.SetFileName(QStringLiteral("/daten/bericht.quant"));
    QString temporary;
    // The checks sit in a callback that is skipped if the window does not come up; without testing
    // this flag afterwards, the test would then pass without having looked.
    bool ran = false;
    const auto looking = WhenShown(ran, [&](C_AnsichtDlg& shown) {
        EXPECT_EQ(shown.windowTitle(), QStringLiteral("Ansicht / Drucken - /daten/bericht.quant"));
        // Kept outside the callback, so that the path can be tested once the window has closed.
        temporary = shown.temporaryFilePath();
        EXPECT_TRUE(QFileInfo(temporary).fileName().startsWith(QStringLiteral("~DE")));
        EXPECT_EQ(QFileInfo(temporary).absolutePath(),
                  QFileInfo(QDir::tempPath()).absoluteFilePath());

        // The order is checked as well as the names, because the tests choose reports by row
        // number, such as 4 for the monthly diagram.
        QStringList names;
        for (int row = 0; row < shown.reportList()->count(); ++row) {
            names << shown.reportList()->itemText(row);
        }
        EXPECT_EQ(names, (QStringList{QStringLiteral("Report - Messpunkte"),
                                      QStringLiteral("Report - Monatswerte"),
                                      QStringLiteral("Report - Tageswerte"),
                                      QStringLiteral("Report - Tageswerte pro Messstelle"),
                                      QStringLiteral("Diagramm - Monatswerte"),
                                      QString::fromUtf8("Diagramm - Monatswerte "
                                                        "(Wasserstandvergleich)"),
                                      QStringLiteral("Diagramm - Tageswerte")}));
        EXPECT_EQ(shown.reportList()->currentIndex(), 0);

        // The station without ID got one, so that a one-station page can name it.
        ASSERT_EQ(shown.stationList()->count(), 2);
        // The 13 digits are shown in groups of 4, 4 and 5: 4110793400001 becomes 4110/7934/00001.
        // The short code 123 below stays as it is.
        EXPECT_EQ(shown.stationList()->itemText(0), QStringLiteral("4110/7934/00001  Brunnen Ost"));
        EXPECT_EQ(shown.stationList()->itemData(0).toInt(), 7);
        EXPECT_EQ(shown.stationList()->itemText(1), QStringLiteral("123  Quelle"));
        EXPECT_GT(shown.stationList()->itemData(1).toInt(), 0);

        // Report - Messpunkte: page breaks may be chosen, no station.
        EXPECT_FALSE(shown.stationList()->isVisible());
        EXPECT_TRUE(shown.pageBreakBox()->isVisible());
        // Set while the box is visible, to see further down that the choice survives a report that
        // hides the box.
        shown.pageBreakBox()->setChecked(true);

        Choose(shown, 4); // Diagramm - Monatswerte: one station, no page breaks
        EXPECT_TRUE(shown.stationList()->isVisible());
        EXPECT_FALSE(shown.pageBreakBox()->isVisible());
        EXPECT_TRUE(shown.pageBreakBox()->isChecked());

        Choose(shown, 1); // Report - Monatswerte
        // Read from the browser, not from the temporary file, so this proves what the user sees.
        const QString page = PageText(shown);
        EXPECT_TRUE(page.contains(QStringLiteral("Brunnen Ost"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("/daten/bericht.quant")));
    });
    window.Zeige();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(temporary.isEmpty());
    // The window object still exists here, so the file has to go when Zeige ends and not merely
    // with the destructor.
    EXPECT_FALSE(QFileInfo::exists(temporary));
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

TEST_F(AnsichtDlgTest, SizeFollowsTheMainWindow) {
    LoadReport();
    QMainWindow main;
    main.resize(900, 640);
    main.show();
    struct Case {
        bool maximised;
        bool withMainWindow;
    };
    // The maximised case comes last because the main window is not restored between the cases. In
    // the first case the main window is open but not passed on, so the view must fall back to its
    // own 750 by 550.
    for (const Case& test : {Case{false, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << test.maximised << test.withMainWindow);
        if (test.maximised) {
            main.showMaximized();
        }
        C_AnsichtDlg window(data, reference, dialogs, test.withMainWindow ? &main : nullptr);
        bool shown = false;
        const auto looking = WhenShown(shown, [&](C_AnsichtDlg& view) {
            if (test.maximised) {
                EXPECT_TRUE(view.isMaximized());
            } else if (test.withMainWindow) {
                EXPECT_EQ(view.size(), main.size());
            } else {
                EXPECT_EQ(view.size(), QSize(750, 550));
            }
            // No file name was set, so nothing follows the separator.
            EXPECT_EQ(view.windowTitle(), QStringLiteral("Ansicht / Drucken - "));
        });
        window.Zeige();
        EXPECT_TRUE(shown);
    }
}

// The page fits the window's first size without scrolling sideways; the PDF keeps the paper's
// sizes (its tables are 165 mm wide) and names the unsaved report in its foot.
TEST_F(AnsichtDlgTest, SavesThePageAsPdfAtThePapersSize) {
    LoadReport();
    C_AnsichtDlg window(data, reference, dialogs);
    const QString target = folder.filePath(QStringLiteral("bericht"));
    dialogs.AnswerSave(target);
    bool shown = false;
    const auto looking = WhenShown(shown, [](C_AnsichtDlg& view) {
        QEventLoop measured;
        view.browser()->page()->runJavaScript(
            QStringLiteral("document.documentElement.scrollWidth <= window.innerWidth"),
            [&measured](const QVariant& fits) {
                EXPECT_TRUE(fits.toBool()) << "the page scrolls sideways";
                measured.quit();
            });
        measured.exec();
        Click(view, QStringLiteral("Als PDF speichern..."));
    });
    window.Zeige();
    EXPECT_TRUE(shown);
    const PdfFile pdf(target + QStringLiteral(".pdf"));
    EXPECT_TRUE(pdf.Text().contains(QStringLiteral("Anlage Nord")));
    // A report never saved is "unbenannt" in the foot.
    EXPECT_TRUE(pdf.Text().contains(QStringLiteral("unbenannt")));
    EXPECT_TRUE(pdf.Text().contains(QStringLiteral("Seite 1 von 1")));
    EXPECT_NEAR(pdf.WidestLineInMm(1), 165, 1);
    // Without a file the report's name is the proposal.
    ASSERT_EQ(dialogs.SaveDialogs().size(), 1u);
    EXPECT_EQ(dialogs.SaveDialogs().front().proposal, QStringLiteral("Report - Messpunkte.pdf"));
}

// What the user chose on screen is what is printed: a chart unticked in the page stays out of
// the PDF, its box still named. The proposed file name is the file's with the report's name.
TEST_F(AnsichtDlgTest, PrintsTheChartsTheUserLeftTicked) {
    LoadReport();
    C_AnsichtDlg window(data, reference, dialogs);
    const QString file = folder.filePath(QStringLiteral("bericht.quant"));
    window.SetFileName(file);
    const QString target = folder.filePath(QStringLiteral("diagramm.pdf"));
    dialogs.AnswerSave(target);
    bool shown = false;
    const auto looking = WhenShown(shown, [](C_AnsichtDlg& view) {
        Choose(view, 4); // Diagramm - Monatswerte: withdrawal and measuring-point height
        QEventLoop clicked;
        view.browser()->page()->runJavaScript(
            QStringLiteral("document.querySelector('input[value=\"tr_mph\"]').click();"
                           "document.getElementById('tr_mph').style.display"),
            [&clicked](const QVariant& display) {
                EXPECT_EQ(display.toString(), QStringLiteral("none"));
                clicked.quit();
            });
        clicked.exec();
        Click(view, QStringLiteral("Als PDF speichern..."));
    });
    window.Zeige();
    EXPECT_TRUE(shown);
    ASSERT_EQ(dialogs.SaveDialogs().size(), 1u);
    EXPECT_EQ(dialogs.SaveDialogs().front().proposal,
              folder.filePath(QStringLiteral("bericht - Diagramm - Monatswerte.pdf")));
    const PdfFile pdf(target);
    EXPECT_EQ(pdf.Images().size(), 1u);
    EXPECT_TRUE(pdf.Text().contains(QStringLiteral("Messpunkthöhe"))) << pdf.Text().toStdString();
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(u'\n').toStdString();
}

// Escape closes the window wherever the focus stands, in the page too, which keeps every other
// key it is given.
TEST_F(AnsichtDlgTest, EscapeClosesTheWindowFromThePage) {
    LoadReport();
    for (const bool inPage : {true, false}) {
        SCOPED_TRACE(inPage ? "focus in the page" : "focus on the report list");
        C_AnsichtDlg window(data, reference, dialogs);
        bool shown = false;
        bool closed = false;
        const auto looking = WhenShown(shown, [&](C_AnsichtDlg& view) {
            view.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
            if (inPage) {
                view.browser()->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(view.browser()->isAncestorOf(QApplication::focusWidget()));
            } else {
                view.reportList()->setFocus(Qt::TabFocusReason);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            closed = !view.isVisible();
        });
        EXPECT_EQ(window.Zeige(), QDialog::Rejected);
        EXPECT_TRUE(shown);
        EXPECT_TRUE(closed);
    }
}

// However small the user drags it, the window keeps the size of its template, so that the page
// keeps its room.
TEST_F(AnsichtDlgTest, WindowKeepsTheSizeOfItsTemplate) {
    LoadReport();
    C_AnsichtDlg window(data, reference, dialogs);
    bool shown = false;
    const auto looking = WhenShown(shown, [](C_AnsichtDlg& view) {
        const double scale = view.logicalDpiX() / 96.0;
        view.resize(300, 80);
        EXPECT_GE(view.width(), static_cast<int>(720 * scale));
        EXPECT_GE(view.height(), static_cast<int>(487 * scale));
        EXPECT_GT(view.browser()->height(), view.height() / 2);
    });
    window.Zeige();
    EXPECT_TRUE(shown);
}

// The preview goes to the last page by End or Ctrl+End and back by Home or Ctrl+Home.
TEST_F(AnsichtDlgTest, PreviewGoesToTheFirstAndLastPageByKeys) {
    LoadReport();
    C_AnsichtDlg window(data, reference, dialogs);
    bool shown = false;
    bool previewed = false;
    const auto previewing = WhenOpen<C_PdfVorschau>([&](C_PdfVorschau& preview) {
        QPdfDocument& document = *preview.document();
        if (document.status() != QPdfDocument::Status::Ready) {
            QSignalSpy ready(&document, &QPdfDocument::statusChanged);
            ready.wait(10000);
        }
        EXPECT_EQ(document.pageCount(), 2);
        QScrollBar* pages = preview.findChild<QPdfView*>()->verticalScrollBar();
        EXPECT_TRUE(QTest::qWaitFor([pages] { return pages->maximum() > 0; }, 10000));
        preview.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            bool toEnd;
        };
        for (const Key& key :
             {Key{Qt::Key_End, Qt::NoModifier, true}, Key{Qt::Key_Home, Qt::NoModifier, false},
              Key{Qt::Key_End, Qt::ControlModifier, true},
              Key{Qt::Key_Home, Qt::ControlModifier, false}}) {
            QTest::keyClick(preview.focusWidget(), key.key, key.modifiers);
            EXPECT_EQ(pages->value(), key.toEnd ? pages->maximum() : pages->minimum())
                << key.key << " " << key.modifiers;
        }
        previewed = true;
        preview.accept();
    });
    const auto looking = WhenShown(shown, [](C_AnsichtDlg& view) {
        // Report - Messpunkte, a page for each of the two stations.
        QSignalSpy page(&view, &C_AnsichtDlg::pageShown);
        view.pageBreakBox()->setChecked(true);
        EXPECT_TRUE(page.wait(30000));
        Click(view, QStringLiteral("Druckvorschau"));
    });
    window.Zeige();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(previewed);
}

// "Abbrechen" in the progress of "Als PDF speichern..." stops printing: no file, no message.
TEST_F(AnsichtDlgTest, CancelledPdfWritesNothing) {
    LoadReport();
    C_AnsichtDlg window(data, reference, dialogs);
    const QString target = folder.filePath(QStringLiteral("ausdruck.pdf"));
    dialogs.AnswerSave(target);
    bool shown = false;
    bool cancelled = false;
    // Both timers run side by side, and each reacts to its own window class. The view is found
    // first; its click then opens the progress window, which becomes the active modal widget and
    // is met by this timer.
    const auto cancelling = WhenOpen<QProgressDialog>([&](QProgressDialog& progress) {
        EXPECT_EQ(progress.labelText(), QStringLiteral("Das PDF-Dokument wird erzeugt..."));
        cancelled = true;
        progress.cancel();
    });
    const auto looking = WhenShown(
        shown, [](C_AnsichtDlg& view) { Click(view, QStringLiteral("Als PDF speichern...")); });
    window.Zeige();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(QFile::exists(target));
    // Lists hidden files too, so a partial PDF left under another name would also be noticed. The
    // report written by LoadReport is the one file expected.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("bericht.quant")});
    EXPECT_EQ(dialogs.Messages(), QStringList());
}

// The preview shows the printed document, every page of it, drawn by a PDF view as the pages
// come into sight.
TEST_F(AnsichtDlgTest, PreviewShowsThePrintedDocument) {
    LoadReport();
    C_AnsichtDlg window(data, reference, dialogs);
    bool shown = false;
    // Stays 0 if the preview does not open, so the comparison at the end also proves that it did.
    int pages = 0;
    const auto previewing = WhenOpen<C_PdfVorschau>([&](C_PdfVorschau& preview) {
        QPdfDocument& document = *preview.document();
        // Loading may still be going on when the preview appears, and the page count is meaningful
        // only once the document is ready.
        if (document.status() != QPdfDocument::Status::Ready) {
            QSignalSpy ready(&document, &QPdfDocument::statusChanged);
            ready.wait(10000);
        }
        pages = document.pageCount();
        EXPECT_NE(preview.findChild<QPdfView*>(), nullptr);
        // Closes the preview, which lets the click return and WhenShown close the view behind it.
        preview.accept();
    });
    const auto looking =
        WhenShown(shown, [](C_AnsichtDlg& view) { Click(view, QStringLiteral("Druckvorschau")); });
    window.Zeige();
    EXPECT_TRUE(shown);
    EXPECT_EQ(pages, 1);
}

// Tab goes as the eye reads, row by row, and ends on the page; the station list and the check
// box have their keys.
TEST_F(AnsichtDlgTest, KeyboardFollowsTheVisualOrder) {
    LoadReport();
    C_AnsichtDlg window(data, reference, dialogs);
    bool shown = false;
    const auto looking = WhenShown(shown, [](C_AnsichtDlg& view) {
        const auto tabOrder = [&view] {
            QStringList names;
            QWidget* widget = view.reportList();
            // The focus chain is a ring, so the walk ends when it is back at the report list. The
            // condition stands at the end because start and end are the same widget.
            do {
                // The page takes the focus in a widget of the browser's own.
                const bool inPage = view.browser()->isAncestorOf(widget);
                // A widget counts as a stop if it is visible and accepts Tab. Those without an
                // accessible name are left out, except inside the browser, whose inner widget is
                // listed under the browser's name.
                if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) &&
                    (inPage || !widget->accessibleName().isEmpty())) {
                    names << (inPage ? view.browser()->accessibleName() : widget->accessibleName());
                }
                widget = widget->nextInFocusChain();
            } while (widget != view.reportList());
            return names;
        };
        const QStringList buttons{
            QStringLiteral("Report"), QStringLiteral("Drucken"), QStringLiteral("Druckvorschau"),
            QStringLiteral("Als PDF speichern..."), QStringLiteral("Schließen")};
        QStringList withBox = buttons;
        withBox << QStringLiteral("Ausdruck mit Seitenumbruch je Messstelle")
                << QStringLiteral("Seite");
        EXPECT_EQ(tabOrder(), withBox);
        Choose(view, 4); // Diagramm - Monatswerte: the station list instead of the check box
        QStringList withStations = buttons;
        withStations << QStringLiteral("Messstellen") << QStringLiteral("Seite");
        EXPECT_EQ(tabOrder(), withStations);

        // Keyboard focus belongs to the active window; without this, focusWidget below might not
        // report a widget of the view.
        view.activateWindow();
        // The station list is visible for the diagram chosen above, so it can take the focus. The
        // check box gets its turn after the report has changed back.
        QTest::keyClick(&view, Qt::Key_M, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), view.stationList());
        Choose(view, 1); // Report - Monatswerte: the check box again
        QTest::keyClick(&view, Qt::Key_A, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), view.pageBreakBox());
    });
    window.Zeige();
    EXPECT_TRUE(shown);
}

// "Als PDF speichern..." answers Alt+P wherever the focus stands, in the page too, where the
// browser would otherwise keep the key.
TEST_F(AnsichtDlgTest, ButtonKeysWorkFromEveryFocus) {
    LoadReport();
    C_AnsichtDlg window(data, reference, dialogs);
    bool shown = false;
    const auto looking = WhenShown(shown, [this](C_AnsichtDlg& view) {
        view.activateWindow();
        // Collected before the first key is sent, so that focus changes and dialogs during the
        // loop do not disturb the walk.
        QList<QWidget*> stops;
        QWidget* widget = view.reportList();
        do {
            if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus)) {
                stops << widget;
            }
            widget = widget->nextInFocusChain();
        } while (widget != view.reportList());
        // Makes sure the page is among the stops; otherwise the hardest case could drop out of the
        // loop unnoticed.
        ASSERT_TRUE(std::any_of(stops.begin(), stops.end(), [&view](QWidget* stop) {
            return view.browser()->isAncestorOf(stop);
        }));
        for (QWidget* stop : stops) {
            SCOPED_TRACE(std::string(stop->metaObject()->className()) + " " +
                         stop->accessibleName().toStdString());
            stop->setFocus(Qt::TabFocusReason);
            // Counted anew at each stop, so the comparison below is about this key press alone.
            const std::size_t asked = dialogs.SaveDialogs().size();
            dialogs.AnswerSave(QString());
            // Goes to the widget that really holds the focus after setFocus, as a typed key would,
            // which need not be the stop itself.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
            // The key may take effect later when it passes through the browser, so this waits up
            // to 50 times 20 ms, one second, and stops as soon as a dialog was asked for.
            for (int wait = 0; wait < 50 && dialogs.SaveDialogs().size() == asked; ++wait) {
                QTest::qWait(20);
            }
            // Exactly one more: a key handled by both the page and the window would ask twice.
            EXPECT_EQ(dialogs.SaveDialogs().size(), asked + 1);
            dialogs.ClearRecords();
        }
    });
    window.Zeige();
    EXPECT_TRUE(shown);
}

TEST_F(AnsichtDlgTest, PrintModeShowsDataAndInterfaceFilesAndRefusesOthers) {
    struct Case {
        const char* what;
        const char* name;
        const char* text;
        bool opens;
        QString message;
    };
    const Case cases[] = {
        {"data file", "bericht.quant", kReport, true, {}},
        {"interface file", "bericht.wve", kInterfaceFile, true, {}},
        // Known by its content; a value the report does not show as the file gives it is named
        // before the window opens.
        {"interface file under another name", "schnittstelle.quant",
         kInterfaceFileTwiceMarch.c_str(), true,
         Message(6135, {"Messstelle 1 (4110/7934/00001): " +
                        FormatMessage(6134, {"Entn/Abl", "01.03.2023"}) + "\n"})},
        {"other XML", "fremd.quant", "<anderes/>", false,
         QStringLiteral("Das Dateiformat ist ungültig.")},
        {"not XML", "kaputt.quant", "<kopf", false, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ScriptedDialogs user;
        XmlDocument document;
        const QString path = WriteFile(test.name, test.text);
        QStringList stations;
        bool opened = false;
        const auto looking = WhenShown(opened, [&](C_AnsichtDlg& shown) {
            for (int row = 0; row < shown.stationList()->count(); ++row) {
                stations << shown.stationList()->itemText(row);
                EXPECT_GT(shown.stationList()->itemData(row).toInt(), 0);
            }
        });
        DruckModus(path, document, reference, user);
        EXPECT_EQ(opened, test.opens);
        if (test.opens) {
            ASSERT_FALSE(stations.isEmpty());
            EXPECT_EQ(stations.front(), QStringLiteral("4110/7934/00001  Brunnen Ost"));
            EXPECT_EQ(user.Messages(),
                      test.message.isEmpty() ? QStringList() : QStringList{test.message});
        } else {
            ASSERT_EQ(user.Messages().size(), 1);
            if (!test.message.isEmpty()) {
                EXPECT_EQ(user.Messages().front(), test.message);
            }
        }
    }
}

} // namespace
} // namespace tavir
