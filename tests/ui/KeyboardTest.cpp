// The keys a desktop user expects work wherever the focus is: undo and redo, Enter in the
// recipient's suggestions, and the list and month tabs.

#include "ListsFixture.h"

#include "ui/Jahreswerte.h"
#include "ui/MwListe.h"
#include "ui/TwListe.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>

namespace tavir {
namespace {

class KeyboardTest : public ListsTest {
protected:
    QString StationName(int index) const { return ToQt(GetAttrText(Station(index), "name")); }
    // A button's key presses it down for a moment before it clicks.
    void PressButtonKey(int key) {
        // Shift belongs to the keys of the list buttons and keeps them apart from the plain Ctrl
        // keys, such as those of undo and redo.
        Press(key, Qt::ControlModifier | Qt::ShiftModifier);
        // Qt lets a button clicked by its shortcut look pressed for about 100 ms and sends the
        // click from a timer. The wait runs the event loop past that moment, so that callers can
        // check the result at once.
        QTest::qWait(150);
    }
    static QString ShownTab(const QTabBar* tabs) {
        // The & marks the mnemonic letter in the tab's text. tabText returns a copy, so removing
        // it leaves the tab itself as it is.
        return tabs->tabText(tabs->currentIndex()).remove(u'&');
    }
};

TEST_F(KeyboardTest, UndoAndRedoWorkWhereverTheFocusIs) {
    const struct {
        const char* name;
        // The focus is moved by a function because the target exists only once the report is open
        // and a cell is being edited.
        std::function<void()> focus;
    } places[] = {
        {"Empfänger", [this] { kopf().empfaenger()->setFocus(); }},
        {"the next cell, reached by Tab", [this] { Press(Qt::Key_Tab); }},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        ASSERT_NO_FATAL_FAILURE(OpenReport(kTwoStations));
        // Row 1, column 2 is the name of the second station, "Quelle" in the report.
        Open(stations(), 1, 2);
        TypeText(*window_, QStringLiteral("Neu"));
        place.focus();
        Undo();
        EXPECT_EQ(StationName(1), QStringLiteral("Quelle"));
        // Undo can open the cell it restored, so the focus is moved away again. Otherwise Redo
        // would be tried from inside the list in both cases.
        place.focus();
        Redo();
        EXPECT_EQ(StationName(1), QStringLiteral("Neu"));
    }
}

TEST_F(KeyboardTest, EnterTakesTheSuggestedRecipientAndMovesOn) {
    kopf().empfaenger()->setFocus();
    TypeText(*window_, QStringLiteral("Wasserbeh"));
    // The popup belongs to the field's completer, and QCompleter shows it for typed text, not for
    // text set by code. That is why the beginning of the name is typed.
    QAbstractItemView* suggestions = kopf().empfaenger()->completer()->popup();
    ASSERT_TRUE(suggestions->isVisible());
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    // Work that Return put into the event queue has to run before the text and the focus are read.
    QApplication::processEvents();
    EXPECT_EQ(kopf().empfaenger()->currentText(), QStringLiteral("Wasserbehörde Musterkreis Nord"));
    EXPECT_EQ(QApplication::focusWidget(), kopf().objektname());
    // The X must land in the next field. If the recipient still took the keys, its text would now
    // have changed.
    TypeText(*window_, QStringLiteral("X"));
    EXPECT_EQ(kopf().empfaenger()->currentText(), QStringLiteral("Wasserbehörde Musterkreis Nord"));
}

TEST_F(KeyboardTest, TabsAreChosenByKeyAsByAClick) {
    OpenReport(kTwoStations);
    Open(stations(), 0, 2);
    QTabBar* kinds = lists().kindTabs();
    // The first station is of kind 4110 and so starts on the measuring points, the first tab. The
    // steps below count from there.
    ASSERT_EQ(ShownTab(kinds), QStringLiteral("Messpunkte"));

    Press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(lists().currentLowerList(), lists().monthlyValues());
    // The focus has to follow the tab into its list, or the user would go on typing in a list that
    // is hidden.
    EXPECT_TRUE(lists().monthlyValues()->isAncestorOf(QApplication::focusWidget()));
    Press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(lists().currentLowerList(), lists().dailyValues());
    Press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(lists().currentLowerList(), lists().monthlyValues());

    // The tab's mnemonic, as a click on it.
    Press(Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(lists().currentLowerList(), lists().dailyValues());
    EXPECT_EQ(ShownTab(kinds), QStringLiteral("Tageswerte"));

    Press(Qt::Key_PageDown, Qt::AltModifier);
    Press(Qt::Key_PageDown, Qt::AltModifier);
    // Tab indexes count from 0 and months from 1: two steps from January give index 2 and month 3,
    // and one step back gives month 2.
    EXPECT_EQ(lists().monthTabs()->currentIndex(), 2);
    EXPECT_EQ(lists().dailyValues()->Month(), 3);
    Press(Qt::Key_PageUp, Qt::AltModifier);
    EXPECT_EQ(lists().dailyValues()->Month(), 2);
    // The report has no daily values, so there may be no cell to open. The focus may then be on
    // the list itself instead of an editor inside it.
    EXPECT_TRUE(lists().dailyValues()->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == lists().dailyValues());
}

// The buttons above the station list come before it in the order of Tab, each named with its
// key; the keys work with the keyboard in a list.
TEST_F(KeyboardTest, ButtonsBesideTheListsAreReachedByTabAndKey) {
    OpenReport(kTwoStations);
    kopf().betreff()->setFocus();
    QStringList reached;
    // Tab is pressed once before the first check, so the subject field itself is not recorded, and
    // the loop ends as soon as the focus is inside the station list.
    for (Press(Qt::Key_Tab); !stations().isAncestorOf(QApplication::focusWidget());
         Press(Qt::Key_Tab)) {
        reached << QApplication::focusWidget()->accessibleName();
        // Four stops are expected. A fifth ends the test, which would otherwise loop without end
        // if Tab never came to the list.
        ASSERT_LT(reached.size(), 5) << reached.join(u'|').toStdString();
    }
    EXPECT_EQ(reached,
              (QStringList{QStringLiteral("Kopieren (Strg+Umschalt+K)"),
                           QStringLiteral("Zeile löschen (Strg+Entf)"),
                           QStringLiteral("Zeile nach oben verschieben (Strg+Umschalt+↑)"),
                           QStringLiteral("Zeile nach unten verschieben (Strg+Umschalt+↓)")}));

    Open(stations(), 0, 2);
    // The cursor goes along with the moved row: Down puts "Brunnen" second, and Up, without
    // another cell being opened, brings the same station back.
    PressButtonKey(Qt::Key_Down);
    EXPECT_EQ(StationName(0), QStringLiteral("Quelle"));
    PressButtonKey(Qt::Key_Up);
    EXPECT_EQ(StationName(0), QStringLiteral("Brunnen"));
    PressButtonKey(Qt::Key_K);
    // The copy is put at the end, behind "Quelle", hence index 2.
    EXPECT_EQ(StationName(2), QStringLiteral("Brunnen"));

    // The points' sort, after the earlier point got a later date, and the search for the largest
    // daily value, of the well.
    Open(stations(), 0, 2);
    const int date = static_cast<C_EditListCtrl&>(points()).ColumnOfAttribute("gem_am");
    Open(points(), 0, date);
    // The list sorted its points by date when it was filled, although the report names the point
    // of 2003 first.
    ASSERT_EQ(points().CellText(0, date), QStringLiteral("15.01.2002"));
    // The property reaches the editor by name, whatever its widget class is, and sets the whole
    // date at once.
    QApplication::focusWidget()->setProperty("text", QStringLiteral("01.01.2005"));
    PressButtonKey(Qt::Key_S);
    // 01.01.2005 is later than 02.02.2003, so the edited point goes from row 0 to row 1.
    EXPECT_EQ(points().CellText(0, date), QStringLiteral("02.02.2003"));
    EXPECT_EQ(points().CellText(1, date), QStringLiteral("01.01.2005"));
    PressButtonKey(Qt::Key_F);
    // The well has no daily values, so its search ends in a message. Being the only one recorded,
    // it also shows that none of the earlier keys raised one.
    EXPECT_EQ(dialogs_.Messages(), QStringList{Message(334)});
}

// Alt+O takes the keyboard into the monthly list also when it is shown already; Ctrl+Tab out of it
// enters the annual total with the caret after its text, which typing then adds to.
TEST_F(KeyboardTest, TheKeyboardGoesWhereTheEyesAre) {
    OpenReport(kTwoStations);
    Open(stations(), 1, 2);
    // The second station is of kind 1230 and opens with this tab, so Alt+O has no tab to change
    // and only the focus can move.
    ASSERT_EQ(ShownTab(lists().kindTabs()), QStringLiteral("Monatswerte"));
    Press(Qt::Key_O, Qt::AltModifier);
    C_MwListe& monthly = *lists().monthlyValues();
    EXPECT_TRUE(monthly.isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == &monthly);

    QLineEdit* annual = window_->annualTotals()->jahresentnahme();
    annual->setText(QStringLiteral("500"));
    Press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), annual);
    // A QLineEdit reached by Tab normally selects its whole text, and the typed 1 would then
    // replace the 500. Without a selection it is added: 5001.
    EXPECT_FALSE(annual->hasSelectedText());
    TypeText(*window_, QStringLiteral("1"));
    EXPECT_EQ(annual->text(), QStringLiteral("5001"));
}

TEST_F(KeyboardTest, ListTabsHaveMnemonicsOfTheirOwn) {
    OpenReport(kTwoStations);
    QStringList keys;
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
        QString text;
        if (const auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
        } else if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
        }
        if (const auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                // The mnemonic is the Alt key that the & in a text stands for, or an empty
                // sequence for a text without one.
                keys << QKeySequence::mnemonic(tabs->tabText(tab)).toString();
            }
        } else if (!text.isEmpty() && widget->isVisibleTo(window_.get())) {
            keys << QKeySequence::mnemonic(text).toString();
        }
    }
    // Texts without a mnemonic all gave an empty string, and these would count as duplicates of
    // each other.
    keys.removeAll(QString());
    const QStringList distinct(QSet<QString>(keys.begin(), keys.end()).values());
    // The set keeps one of each key, so the sizes are equal only if no key occurs twice. The
    // joined list in the message shows which one does.
    EXPECT_EQ(keys.size(), distinct.size()) << keys.join(u' ').toStdString();
    // Without a minimum the test would also pass if no mnemonic had been found.
    EXPECT_GE(keys.size(), 3);
}

} // namespace
} // namespace tavir
