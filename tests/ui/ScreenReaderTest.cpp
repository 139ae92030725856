// What a screen reader hears, read through Qt's accessibility interface: the object it names as
// focused is the one that gets the keys, also the open cell editor, which has its cell's name.

#include "ListInput.h"
#include "ListsFixture.h"

#include "ui/HelpWindow.h"
#include "ui/MwListe.h"

#include <QAccessible>

namespace tavir {
namespace {

using namespace Qt::StringLiterals;

void CollectFocused(QAccessibleInterface* node, int depth, QList<QAccessibleInterface*>& found) {
    if (!node || depth > 30) {
        return;
    }
    if (node->state().focused) {
        found << node;
    }
    for (int child = 0; child < node->childCount(); ++child) {
        CollectFocused(node->child(child), depth + 1, found);
    }
}

// Every object of the program's windows that says it has the focus; a hidden window too is read
// by a screen reader.
QList<QAccessibleInterface*> FocusedObjects() {
    QList<QAccessibleInterface*> found;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        CollectFocused(QAccessible::queryAccessibleInterface(window), 0, found);
    }
    return found;
}

QStringList Names(const QList<QAccessibleInterface*>& objects) {
    QStringList names;
    for (QAccessibleInterface* object : objects) {
        names
            << QStringLiteral("%1 \"%2\"").arg(object->role()).arg(object->text(QAccessible::Name));
    }
    return names;
}

// The widget with the keys, and the part of it that has them (a list's current cell).
QList<QAccessibleInterface*> TheKeyboardsWidget() {
    QList<QAccessibleInterface*> chain{
        QAccessible::queryAccessibleInterface(QApplication::focusWidget())};
    // A focused widget answers with itself.
    for (QAccessibleInterface* inner = chain.constLast()->focusChild();
         inner && inner != chain.constLast(); inner = inner->focusChild()) {
        chain << inner;
    }
    return chain;
}

class ScreenReaderTest : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        QAccessible::setActive(true);
    }
};

TEST_F(ScreenReaderTest, TheFocusNamedIsWhereTheKeysGoAfterOpenAndHelp) {
    OpenWithF3(Write(u"bericht.quant"_s, kTwoStations));
    ASSERT_EQ(QApplication::focusWidget(), kopf().beobachtungsjahr());
    EXPECT_EQ(Names(FocusedObjects()), Names(TheKeyboardsWidget()));

    Open(stations(), 0, 2);
    Press(Qt::Key_F1);
    auto* help = window_->findChild<C_HelpWindow*>();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    PressKey(*help, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    EXPECT_TRUE(stations().isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(Names(FocusedObjects()), Names(TheKeyboardsWidget()));
}

TEST_F(ScreenReaderTest, TheOpenCellEditorIsHeardWithItsCellsName) {
    OpenReport(kTwoStations);
    lists().ShowLowerList(Liste::Monatswerte);
    C_MwListe& monthly = *lists().monthlyValues();
    int column = 0;
    while (column < monthly.columnCount() &&
           monthly.horizontalHeaderItem(column)->text() != u"Entnahme (m³)"_s) {
        ++column;
    }
    Open(monthly, 2, column);
    QAccessibleInterface* editor =
        QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(QAccessible::Name), u"Entnahme (m³), März"_s);
    EXPECT_EQ(editor->text(QAccessible::Value), u"1234,5"_s);
    EXPECT_EQ(Names(FocusedObjects()), Names({editor}));

    // In the tree below the list, as the child of its cell.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&monthly);
    EXPECT_EQ(table->focusChild(), editor);
    QAccessibleInterface* cell = table->tableInterface()->cellAt(2, column);
    ASSERT_EQ(cell->childCount(), 1);
    EXPECT_EQ(cell->child(0), editor);
    EXPECT_EQ(cell->indexOfChild(editor), 0);
}

} // namespace
} // namespace tavir
