// What a screen reader meets in the data lists: the same table as Qt's own, and quiet answers
// about an empty list's captions.

#include "ListsFixture.h"

#include "ui/MwListe.h"
#include "ui/TwListe.h"

#include <QAccessible>
#include <QHeaderView>

namespace tavir {
namespace {

using AccessibleListTest = ListsTest;

// Collects what Qt prints while it lives.
class PrintedMessages {
public:
    PrintedMessages() { s_messages.clear(), s_previous = qInstallMessageHandler(&Collect); }
    ~PrintedMessages() { qInstallMessageHandler(s_previous); }
    const QStringList& messages() const { return s_messages; }

private:
    static void Collect(QtMsgType, const QMessageLogContext&, const QString& message) {
        s_messages << message;
    }
    static inline QStringList s_messages;
    static inline QtMessageHandler s_previous = nullptr;
};

// A plain table with the texts of the list, described by Qt's own accessibility.
void CopyInto(QTableWidget& plain, const QTableWidget& list) {
    plain.setRowCount(list.rowCount());
    plain.setColumnCount(list.columnCount());
    plain.verticalHeader()->hide();
    for (int column = 0; column < list.columnCount(); ++column) {
        plain.setHorizontalHeaderItem(column, list.horizontalHeaderItem(column)->clone());
        for (int row = 0; row < list.rowCount(); ++row) {
            plain.setItem(row, column,
                          new QTableWidgetItem(list.model()->index(row, column).data().toString()));
        }
    }
}

TEST_F(AccessibleListTest, ListsNumberTheirCellsAsQtsOwnTablesDo) {
    OpenReport(kTwoStations);
    QTableWidget plain;
    CopyInto(plain, stations());
    QAccessibleInterface* ours = QAccessible::queryAccessibleInterface(&stations());
    QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(&plain);
    ASSERT_NE(ours->tableInterface(), nullptr);
    EXPECT_EQ(ours->text(QAccessible::Name), stations().accessibleName());
    ASSERT_EQ(ours->childCount(), qts->childCount());
    // The view's focus and selection events name a cell by this number.
    for (int index = 0; index < qts->childCount(); ++index) {
        QAccessibleInterface* child = ours->child(index);
        ASSERT_NE(child, nullptr) << index;
        EXPECT_EQ(child->role(), qts->child(index)->role()) << index;
        EXPECT_EQ(child->text(QAccessible::Name), qts->child(index)->text(QAccessible::Name))
            << index;
        EXPECT_EQ(ours->indexOfChild(child), index);
    }
    QAccessibleTableCellInterface* cell =
        ours->tableInterface()->cellAt(1, 2)->tableCellInterface();
    EXPECT_EQ(cell->columnHeaderCells().value(0)->text(QAccessible::Name),
              stations().horizontalHeaderItem(2)->text());
    EXPECT_EQ(cell->rowIndex(), 1);
}

TEST_F(AccessibleListTest, ListsAnswerForCellsOutsideTheirRowsQuietly) {
    // A new report: the points and values lists have no rows.
    ASSERT_EQ(points().rowCount(), 0);
    const PrintedMessages printed;
    for (C_EditListCtrl* list : std::initializer_list<C_EditListCtrl*>{
             &stations(), &points(), lists().monthlyValues(), lists().dailyValues()}) {
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(list)->tableInterface();
        const int rows = table->rowCount();
        for (int column = 0; column < table->columnCount(); ++column) {
            // How a screen reader asks for a column's caption: through its cell in the first row.
            QAccessibleInterface* first = table->cellAt(0, column);
            ASSERT_NE(first, nullptr) << list->accessibleName().toStdString();
            const auto captions = first->tableCellInterface()->columnHeaderCells();
            ASSERT_EQ(captions.size(), 1);
            EXPECT_EQ(captions[0]->text(QAccessible::Name),
                      list->horizontalHeaderItem(column)->text());
            // Below the last row no cell has a row header.
            EXPECT_TRUE(
                table->cellAt(rows + 3, column)->tableCellInterface()->rowHeaderCells().isEmpty());
        }
        EXPECT_NE(table->cellAt(0, table->columnCount()), nullptr) << "no column there: the corner";
    }
    EXPECT_EQ(printed.messages(), QStringList());
}

} // namespace
} // namespace tavir
