// How the main window presents itself: names for screen readers, tooltips, and its size.

#include "ListsFixture.h"

#include "ui/TextToolTips.h"

#include <QHelpEvent>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QToolTip>

namespace tavir {
namespace {

using WindowLookTest = ListsTest;

// The text a tooltip shows after the mouse rested at pos over widget; empty when none shows.
QString ToolTipAt(QWidget* widget, const QPoint& pos) {
    QToolTip::hideText();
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
    EXPECT_TRUE(buttons.contains(Message(2000)));
    EXPECT_TRUE(buttons.contains(Message(2001)));
    EXPECT_TRUE(buttons.contains(Message(2002)));
    EXPECT_EQ(stations().accessibleName(), QStringLiteral("Messstellen/Wasserfassungen"));
    EXPECT_EQ(points().accessibleName(), QStringLiteral("Messpunkte"));
}

TEST_F(WindowLookTest, FieldsAndCellsShowTheirWholeTextAsTooltip) {
    OpenReport(kTwoStations);
    const QString longName = QStringLiteral("Wasserwerk <b>Nord</b> & Süd, ") + QString(15, u'x');
    kopf().objektname()->setText(longName);
    // Shown as plain text: the markup in a name stays visible as it was typed.
    const QString shown =
        QTextDocumentFragment::fromHtml(ToolTipAt(kopf().objektname(), QPoint(5, 5)))
            .toPlainText()
            .replace(QChar::Nbsp, u' ')
            .replace(u'\n', u' '); // long texts wrap
    EXPECT_EQ(shown.toStdString(), longName.toStdString());

    QWidget* cells = stations().viewport();
    const QRect nameCell = stations().visualRect(stations().model()->index(0, 2));
    EXPECT_EQ(C_TextToolTips::TextAt(cells, nameCell.center()), QStringLiteral("Brunnen"));
    const QRect numberCell = stations().visualRect(stations().model()->index(0, 0));
    EXPECT_TRUE(C_TextToolTips::TextAt(cells, numberCell.center()).isEmpty())
        << "never for the first column";
}

TEST_F(WindowLookTest, WindowNeverShrinksBelowItsFirstSizeAndGivesRoomToTheLists) {
    const QSize first = window_->size();
    EXPECT_EQ(window_->minimumSize(), first);
    const int stationHeight = stations().height();
    const int lowerHeight = points().parentWidget()->height();
    window_->resize(first + QSize(0, 160));
    QApplication::processEvents();
    const int stationGrowth = stations().height() - stationHeight;
    const int lowerGrowth = points().parentWidget()->height() - lowerHeight;
    EXPECT_GT(stationGrowth, 0);
    EXPECT_GT(lowerGrowth, stationGrowth) << "the station list takes three eighths";
    EXPECT_NEAR(stationGrowth + lowerGrowth, 160, 2);
}

} // namespace
} // namespace tavir
