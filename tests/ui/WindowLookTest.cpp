// How the main window presents itself: names for screen readers, tooltips, and its size.

#include "ListsFixture.h"

#include "ui/Jahreswerte.h"
#include "ui/ListHeader.h"
#include "ui/ListSplitter.h"
#include "ui/MwListe.h"
#include "ui/TextToolTips.h"

#include <QHelpEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QToolTip>

namespace tavir {
namespace {

using namespace Qt::StringLiterals;

using WindowLookTest = ListsTest;

// The text a tooltip shows after the mouse rested at pos over widget; empty when none shows.
QString ToolTipAt(QWidget* widget, const QPoint& pos) {
    QToolTip::hideText();
    // Qt sends this event itself once the mouse has rested; sending it directly spares the wait.
    // It carries the position both within the widget and on the screen.
    QHelpEvent rest(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST_F(WindowLookTest, ButtonsAndListsAreNamedForScreenReaders) {
    QStringList buttons;
    for (const QToolButton* button : window_->findChildren<QToolButton*>()) {
        if (qobject_cast<QTabBar*>(button->parentWidget())) {
            continue; // the scroll arrows of a tab strip
        }
        EXPECT_FALSE(button->toolTip().isEmpty());
        EXPECT_EQ(button->accessibleName(), button->toolTip());
        if (button->isVisibleTo(window_.get())) {
            buttons << button->accessibleName();
        }
    }
    // Each with its key.
    EXPECT_TRUE(buttons.contains(Message(2000) + u" (Strg+Umschalt+↑)"_s));
    EXPECT_TRUE(buttons.contains(Message(2001) + u" (Strg+Umschalt+↓)"_s));
    EXPECT_TRUE(buttons.contains(Message(2002) + u" (Strg+Entf)"_s));
    EXPECT_EQ(stations().accessibleName(), QStringLiteral("Messstellen/Wasserfassungen"));
    EXPECT_EQ(points().accessibleName(), QStringLiteral("Messpunkte"));
}

TEST_F(WindowLookTest, FieldsAndCellsShowTheirWholeTextAsTooltip) {
    OpenReport(kTwoStations);
    // The name holds a tag and an ampersand, which rich text would swallow or change, and is long
    // enough to wrap.
    const QString longName = QStringLiteral("Wasserwerk <b>Nord</b> & Süd, ") + QString(15, u'x');
    kopf().objektname()->setText(longName);
    // Shown as plain text: the markup in a name stays visible as it was typed.
    const QString shown =
        QTextDocumentFragment::fromHtml(ToolTipAt(kopf().objektname(), QPoint(5, 5)))
            .toPlainText()
            .replace(QChar::Nbsp, u' ')
            .replace(u'\n', u' '); // long texts wrap
    EXPECT_EQ(shown.toStdString(), longName.toStdString());

    // The cells lie on the viewport, and visualRect() answers in its coordinates, so a cell's
    // centre can be passed on without conversion.
    QWidget* cells = stations().viewport();
    const QRect nameCell = stations().visualRect(stations().model()->index(0, 2));
    EXPECT_EQ(C_TextToolTips::TextAt(cells, nameCell.center()), QStringLiteral("Brunnen"));
    const QRect numberCell = stations().visualRect(stations().model()->index(0, 0));
    EXPECT_TRUE(C_TextToolTips::TextAt(cells, numberCell.center()).isEmpty())
        << "never for the first column";
}

// Whether the widget shows whole inside the window.
bool ShowsWhole(const QWidget* widget) {
    // The widget's rectangle is moved into window coordinates and has to lie inside completely.
    // Visibility is asked separately, because a hidden widget keeps its geometry.
    const QRect inWindow(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return widget->isVisible() && widget->window()->rect().contains(inWindow);
}

TEST_F(WindowLookTest, WindowFitsALaptopAndGivesEveryGainToTheLists) {
    OpenReport(kTwoStations); // a well shows its annual totals
    // The first size where the screen has room; the test screen is narrower than 900.
    EXPECT_EQ(window_->height(), 658);
    EXPECT_LE(window_->width(), 900);

    // A 1366x768 laptop at 125 %, less its panel and the window's title bar.
    const QSize laptop(1093, 550);
    EXPECT_LE(window_->minimumSize().width(), laptop.width());
    EXPECT_LE(window_->minimumSize().height(), laptop.height());
    window_->resize(window_->minimumSize());
    QApplication::processEvents();
    for (const char* command : {"Prüfen (F9)", "Hilfe (F1)"}) {
        const auto buttons = window_->findChildren<QPushButton*>();
        const auto button = std::find_if(buttons.begin(), buttons.end(), [&](const QPushButton* b) {
            return b->text() == QString::fromUtf8(command);
        });
        ASSERT_NE(button, buttons.end());
        EXPECT_TRUE(ShowsWhole(*button)) << command;
    }
    EXPECT_TRUE(ShowsWhole(window_->annualTotals()->jahresentnahme()));
    EXPECT_GT(stations().viewport()->height(), 0);

    const int stationHeight = stations().height();
    const int lowerHeight = points().parentWidget()->height();
    window_->resize(window_->minimumSize() + QSize(0, 160));
    QApplication::processEvents();
    const int stationGrowth = stations().height() - stationHeight;
    const int lowerGrowth = points().parentWidget()->height() - lowerHeight;
    EXPECT_GT(stationGrowth, 0);
    EXPECT_GT(lowerGrowth, stationGrowth) << "the station list takes three eighths";
    EXPECT_NEAR(stationGrowth + lowerGrowth, 160, 2);
}

// On a small screen the user gives the station list more room: the split below it moves by its
// handle, which Ctrl+Tab out of the station list reaches, and stays so for the run.
TEST_F(WindowLookTest, TheSplitBelowTheStationsMovesByKeysAndStays) {
    OpenReport(kTwoStations);
    window_->resize(window_->minimumSize() + QSize(0, 100));
    QApplication::processEvents();
    const int before = stations().height();
    stations().setFocus();
    Press(Qt::Key_Tab, Qt::ControlModifier);
    QWidget* handle = QApplication::focusWidget();
    ASSERT_EQ(handle, lists().splitter()->Handle());
    EXPECT_FALSE(handle->accessibleName().isEmpty());
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(stations().height(), before + 40);

    Press(Qt::Key_F2); // a new report
    QApplication::processEvents();
    EXPECT_EQ(stations().height(), before + 40);
    handle->setFocus();    // the new report put the keyboard into the header
    Press(Qt::Key_PageUp); // up to what the station list needs at least
    QApplication::processEvents();
    EXPECT_LT(stations().height(), before);
    EXPECT_GT(stations().height(), 0);
}

TEST_F(WindowLookTest, AllTwelveMonthsShowBesideTheTabsOfAWell) {
    OpenReport(kTwoStations); // the first station is a well, with measuring points
    window_->resize(900, 673);
    lists().ShowLowerList(Liste::Tageswerte);
    QApplication::processEvents();
    const QTabBar* months = lists().monthTabs();
    ASSERT_EQ(months->count(), 12);
    for (int month = 0; month < 12; ++month) {
        EXPECT_TRUE(months->rect().contains(months->tabRect(month))) << month;
    }
}

TEST_F(WindowLookTest, ColumnsTakeTheWidthTheWindowGains) {
    OpenReport(kTwoStations);
    // The right edge of the last column, in viewport coordinates. If it falls short of the
    // viewport's width, an empty strip is left beside the columns; the checks below allow one
    // pixel.
    const auto rightEdge = [](const C_EditListCtrl& list) {
        const int last = list.columnCount() - 1;
        return list.columnViewportPosition(last) + list.columnWidth(last);
    };
    window_->resize(1200, 673);
    QApplication::processEvents();
    EXPECT_GE(rightEdge(stations()), stations().viewport()->width() - 1);
    EXPECT_GE(rightEdge(points()), points().viewport()->width() - 1);
}

TEST_F(WindowLookTest, AWellsMonthlyColumnsFitTheLaptopWithTheMonthInView) {
    OpenReport(kTwoStations);
    window_->resize(window_->minimumSize()); // what a 1093x580 screen leaves
    lists().ShowLowerList(Liste::Monatswerte);
    QApplication::processEvents();
    C_MwListe& monthly = *lists().monthlyValues();
    ASSERT_EQ(monthly.columnCount(), 6) << "a well shows all its values";
    EXPECT_EQ(monthly.horizontalScrollBar()->maximum(), 0) << "no column hides to the right";

    const int last = monthly.columnCount() - 1;
    QTest::mouseClick(monthly.viewport(), Qt::LeftButton, {},
                      monthly.visualRect(monthly.model()->index(0, last)).center());
    QApplication::processEvents();
    EXPECT_EQ(monthly.CursorColumn(), last);
    EXPECT_GE(monthly.columnViewportPosition(0), 0) << "the month names stay in view";
    EXPECT_EQ(monthly.model()->headerData(3, Qt::Horizontal).toString(),
              u"Wasserstand in Ruhe (m u. MP)"_s)
        << "captions stay one line for screen readers";
}

// The break falls at a space outside the bracketed unit. "Wasserstand in Ruhe (m u. MP)" breaks
// after "in", which gives two lines of 14 characters; a break before the unit would give 19 and 9.
// The spaces within "(m u. MP)" are left alone, and a closing star stays with what precedes it, so
// "Tag.Monat. *" keeps to one line.
TEST(ListHeaderTest, LongCaptionsBreakOnceBetweenWordsNeverInsideAUnit) {
    const QFontMetrics metrics(QApplication::font());
    const struct {
        const char16_t* caption;
        const char16_t* shown;
    } cases[] = {
        {u"Monat", u"Monat"},
        {u"Entnahme (m³)", u"Entnahme\n(m³)"},
        {u"Wasserstand in Ruhe (m u. MP)", u"Wasserstand in\nRuhe (m u. MP)"},
        {u"Tag.Monat. *", u"Tag.Monat. *"},
        {u"Messpunkthöhe (NN+m) *", u"Messpunkthöhe\n(NN+m) *"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(C_ListHeader::TwoLineCaption(QString::fromUtf16(c.caption), metrics),
                  QString::fromUtf16(c.shown))
            << QString::fromUtf16(c.caption).toStdString();
    }
}

} // namespace
} // namespace tavir
