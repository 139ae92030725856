// F1 opens the program's own manual, at the chapter of the control the user is in.

#include "ListInput.h"
#include "ListsFixture.h"

#include "ui/HelpWindow.h"
#include "ui/Jahreswerte.h"
#include "ui/MpListe.h"
#include "ui/MsListe.h"
#include "ui/MwListe.h"
#include "ui/TwListe.h"

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextImageFormat>

#include <functional>

namespace tavir {
namespace {

// Presses F1 in the main window and checks the help window that opens: the chapter it shows, its
// contents list and search, its layout on a narrow page, and the message when the manual's file
// does not exist. The tests reach the window through Help(), which searches the main window's
// children and gives null while there is none. Before each further F1, BackToMainWindow closes the
// help and waits until the main window is active again, because the chapter depends on which
// control there has the focus.
class HelpTest : public ListsTest {
protected:
    C_HelpWindow* Help() const { return window_->findChild<C_HelpWindow*>(); }

    // Whether the heading with the id lies in the part of the page the user sees.
    static bool HeadingInView(const C_HelpWindow& help, const QString& anchor) {
        // Walks the text blocks of the page to the level 2 heading that carries the anchor. This
        // looks at the real scroll position, which the window's own idea of its current section
        // does not prove.
        const QTextBrowser& page = *help.page();
        const QTextDocument& document = *page.document();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() == 2 &&
                block.charFormat().anchorNames().contains(anchor)) {
                // The layout gives the block's place in the whole document; taking off the scroll
                // value turns it into a place in the viewport. A heading at 1200 with the page
                // scrolled by 1150 is shown at 50.
                const QRectF shown = document.documentLayout()->blockBoundingRect(block).translated(
                    0, -page.verticalScrollBar()->value());
                return page.viewport()->rect().contains(shown.center().toPoint());
            }
        }
        // Reported separately, so that an anchor the manual does not have is not mistaken for a
        // heading out of view.
        ADD_FAILURE() << "no heading " << anchor.toStdString();
        return false;
    }

    void BackToMainWindow() {
        // In the first round no help window is there to close.
        if (C_HelpWindow* help = Help()) {
            help->close();
        }
        window_->activateWindow();
        // Activation comes from the desktop and takes a moment; a control focused before it would
        // not yet have the keyboard when F1 is pressed.
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return QApplication::activeWindow() == window_.get(); }));
    }
};

TEST_F(HelpTest, F1ShowsTheChapterOfTheFocusedControl) {
    ASSERT_NO_FATAL_FAILURE(OpenReport(kTwoStations));
    const struct {
        const char* control;
        std::function<void()> focus;
        const char* chapter;
    } cases[] = {
        {"a header field", [this] { kopf().betreiber()->setFocus(); }, "kopfdaten"},
        {"a cell of the station list", [this] { Open(stations(), 0, 2); }, "messstellen"},
        {"a cell of the measuring points",
         [this] {
             // The lower lists share one place, so the wanted one is brought to the front before a
             // cell in it is opened.
             lists().ShowLowerList(Liste::Messpunkte);
             Open(points(), 0, 2);
         },
         "messpunkte"},
        {"a cell of the monthly values",
         [this] {
             lists().ShowLowerList(Liste::Monatswerte);
             Open(*lists().monthlyValues(), 2, 1);
         },
         "monatswerte"},
        {"a cell of the daily values",
         [this] {
             lists().ShowLowerList(Liste::Tageswerte);
             lists().dailyValues()->setFocus();
         },
         "tageswerte"},
        {"an annual total", [this] { window_->annualTotals()->jahresentnahme()->setFocus(); },
         "jahreswerte"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.control);
        ASSERT_NO_FATAL_FAILURE(BackToMainWindow());
        each.focus();
        Press(Qt::Key_F1);
        C_HelpWindow* help = Help();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        // Both checks are needed: the section could be set correctly while the page has not
        // scrolled to its heading.
        EXPECT_EQ(help->CurrentSection(), QLatin1String(each.chapter));
        EXPECT_TRUE(HeadingInView(*help, QLatin1String(each.chapter)));
    }
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
}

TEST_F(HelpTest, TheContentsAndTheSearchLeadThroughTheManual) {
    Press(Qt::Key_F1);
    C_HelpWindow* help = Help();
    ASSERT_NE(help, nullptr);
    ASSERT_GE(help->contents()->count(), 10);

    QListWidgetItem* last = help->contents()->item(help->contents()->count() - 1);
    // Emits the list's signal directly in place of a mouse click, so the entry need not be
    // scrolled into view.
    help->contents()->itemClicked(last);
    EXPECT_EQ(help->contents()->currentItem(), last);

    // Enter goes to the next place of the text, from the beginning when none follows.
    const auto search = [help](const QString& text) {
        help->searchField()->setText(text);
        QTest::keyClick(help->searchField(), Qt::Key_Return);
    };
    search(QStringLiteral("Rückgabewert"));
    EXPECT_EQ(help->page()->textCursor().selectedText(), QStringLiteral("Rückgabewert"));
    EXPECT_EQ(help->CurrentSection(), QStringLiteral("befehlszeile"));
    // Each search goes on from the match before it, so the order of these calls matters. This one
    // has to leave the chapter the last one found.
    search(QStringLiteral("Kennzahl *"));
    EXPECT_EQ(help->CurrentSection(), QStringLiteral("messstellen"));

    search(QStringLiteral("kein solches Wort"));
    // A text that is not found also clears the selection of the match before.
    EXPECT_FALSE(help->page()->textCursor().hasSelection());
}

// On a small screen the page reads without sideways scrolling, pictures narrowed to the page;
// Escape closes the window and the keyboard is back in the main window.
TEST_F(HelpTest, TheManualFitsASmallScreenAndEscapeClosesIt) {
    Press(Qt::Key_F1);
    C_HelpWindow* help = Help();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    // Collects the width set for each picture in the page. Pictures are fragments within the text
    // blocks; for ordinary text the conversion gives an invalid format, which is skipped.
    const auto pictureWidths = [help] {
        QList<qreal> widths;
        const QTextDocument& document = *help->page()->document();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextImageFormat picture = fragment.fragment().charFormat().toImageFormat();
                if (picture.isValid()) {
                    widths << picture.width();
                }
            }
        }
        return widths;
    };
    for (const int width : {640, 420}) { // what 1093x580 leaves for the page, and less
        SCOPED_TRACE(width);
        help->page()->setFixedWidth(width);
        // Lets the pending resize and layout events run, so that the widths measured next belong
        // to the new page size.
        QApplication::processEvents();
        // The viewport is what remains of the page beside its frame and vertical scroll bar, so it
        // can be narrower than the width set above.
        const int room = help->page()->viewport()->width();
        if (width == 640) {
            // A maximum of 0 means that there is nothing to scroll sideways. At 420 only the
            // pictures are held to the page's width.
            EXPECT_EQ(help->page()->horizontalScrollBar()->maximum(), 0);
        }
        const QList<qreal> widths = pictureWidths();
        // With no picture found, the loop below would pass without having checked anything.
        ASSERT_FALSE(widths.isEmpty());
        for (const qreal picture : widths) {
            EXPECT_LE(picture, room);
        }
    }

    // Closing may delete the window. The guarded pointer then becomes null, where a plain one
    // would dangle, and either a deleted or a hidden window counts as closed.
    const QPointer<C_HelpWindow> closed(help);
    PressKey(*help, Qt::Key_Escape);
    EXPECT_TRUE(closed.isNull() || !closed->isVisible());
}

TEST_F(HelpTest, AMissingManualIsNamed) {
    const QString missing = PathOf(QStringLiteral("handbuch.htm"));
    // The path lies in the test's own folder, where no such file was written.
    window_->SetHelpFile(missing);
    Press(Qt::Key_F1);
    // The failure shows before a window is made: the user gets the system's text with the full
    // path below it, and no empty help window.
    EXPECT_EQ(Help(), nullptr);
    EXPECT_EQ(dialogs_.Messages(), QStringList{NoSuchFileText() + QStringLiteral("\n") + missing});
}

} // namespace
} // namespace tavir
