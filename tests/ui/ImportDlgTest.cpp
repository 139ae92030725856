/*
 * Drives the import dialog as a user does, by header menus, clicks, keys and mnemonics, and
 * compares the grid, the messages and the stored monthly values afterwards. A test opens the
 * dialog on pasted text or a file, then queues its answers in dialogs_ before the click or key
 * that raises a question, because the question is answered while that click is still being
 * handled. dialog_->result() and MonthlyValues() then tell whether rows were stored. Station
 * 4130793400001 starts with the single value 1=5, which lets the tests tell kept, replaced and
 * untouched values apart.
 */
#include "ImportDlgFixture.h"

#include "app/Program.h"

#include <QContextMenuEvent>
#include <QKeySequence>
#include <QSet>

namespace tavir {
namespace {

using namespace Qt::StringLiterals;

// A button pressed by its mnemonic is released after 100 ms.
constexpr int kButtonRelease = 150;

TEST_F(ImportDlgTest, HeaderMenuAssignsOneColumnPerDateAndQuantity) {
    // The row has seven cells for six quantities, so the last column starts without one and is
    // free to take over the date below.
    Open(QStringLiteral("Monat\tEntnahme\tHöhe\tRuhe\tabgesenkt\tStrom\tDatum\n"
                        "3\t5\t450\t12\t14\t2\t1.3.2004\n"),
         "4110793400002");
    EXPECT_EQ(Headers(),
              (QStringList{u"Datum (Monat)"_s, u"Entnahme (m³)"_s, u"Messpunkthöhe (NN+m)"_s,
                           u"Wasserstand in Ruhe (m u. MP)"_s, u"Wasserstand abgesenkt (m u. MP)"_s,
                           u"Förderstrom (l/s)"_s, QString()}));
    // Model row 0 is the heading line and row 1 the data. A column without an assignment still
    // shows its text.
    EXPECT_EQ(Grid()->model()->index(1, 6).data().toString(), u"1.3.2004"_s);

    QMenu* menu = ClickHeader(6);
    ASSERT_NE(menu, nullptr);
    QStringList items;
    QString checked;
    // Separators are actions too, with an empty text, so they appear as the {} entries in the
    // expected list and fix the grouping of the menu as well as its items.
    for (const QAction* action : menu->actions()) {
        items << action->text();
        if (action->isChecked()) {
            checked = action->text();
        }
    }
    EXPECT_EQ(items, (QStringList{u"Datum (Monat)"_s,
                                  u"Datum (Tag.Monat)"_s,
                                  u"Datum (Tag.Monat.Jahr)"_s,
                                  {},
                                  u"Entnahme (m³)"_s,
                                  {},
                                  u"Messpunkthöhe (NN+m)"_s,
                                  {},
                                  u"Wasserstand in Ruhe (m u. MP)"_s,
                                  u"Wasserstand in Ruhe (NN+m)"_s,
                                  {},
                                  u"Wasserstand abgesenkt (m u. MP)"_s,
                                  u"Wasserstand abgesenkt (NN+m)"_s,
                                  {},
                                  u"Förderstrom (l/s)"_s,
                                  {},
                                  u"nicht übernehmen"_s}));
    EXPECT_EQ(checked, u"nicht übernehmen"_s);

    // The three date formats count as one quantity: giving column 6 a date takes it away from
    // column 0, whose header becomes empty.
    Choose(menu, u"Datum (Tag.Monat.Jahr)"_s);
    EXPECT_EQ(Headers().at(0), QString());
    EXPECT_EQ(Headers().at(6), u"Datum (Tag.Monat.Jahr)"_s);
    QPushButton* ok = Named<QPushButton>(u"OK"_s);
    EXPECT_TRUE(ok->isEnabled());

    // The same level in another reference is still the same quantity, so column 3 takes
    // "abgesenkt" from column 4 although the units differ.
    Choose(ClickHeader(3), u"Wasserstand abgesenkt (NN+m)"_s);
    EXPECT_EQ(Headers().at(3), u"Wasserstand abgesenkt (NN+m)"_s);
    EXPECT_EQ(Headers().at(4), QString());

    // Column 6 held the only date. Without one the rows cannot be placed in the year, and OK is
    // disabled until a date is assigned again.
    Choose(ClickHeader(6), u"nicht übernehmen"_s);
    EXPECT_FALSE(ok->isEnabled());

    // Without a mouse: the menu key opens the menu for the column of the current cell.
    Grid()->setFocus();
    // The current cell lies in column 2, so the menu opened by key must act on that column and not
    // on the one clicked last.
    Grid()->setCurrentIndex(Grid()->model()->index(0, 2));
    // The offscreen platform makes no context-menu event of the menu key, as desktops do.
    const QPoint cell = Grid()->visualRect(Grid()->currentIndex()).center();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, cell,
                              Grid()->viewport()->mapToGlobal(cell));
    QApplication::sendEvent(Grid()->viewport(), &menuKey);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    // A menu opened by key has no active item yet, so the first Down reaches "Datum (Monat)" and
    // the second "Datum (Tag.Monat)".
    PressKey(*dialog_, Qt::Key_Down);
    PressKey(*dialog_, Qt::Key_Down);
    PressKey(*dialog_, Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Headers().at(2), u"Datum (Tag.Monat)"_s);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
}

// The separators are those the numbers show; the months of the rows replace theirs, January
// stays.
TEST_F(ImportDlgTest, OkReplacesTheMonthsOfTheRowsWithTheSeparatorsTheyShow) {
    Open(QStringLiteral("Monat\tEntnahme\tBemerkung\nMärz\t1,234.5\tgeschätzt\nApr\t7.25\t\n"),
         "4130793400001");
    EXPECT_EQ(Headers(), (QStringList{u"Datum (Monat)"_s, u"Entnahme (m³)"_s, QString()}));
    EXPECT_TRUE(Named<QRadioButton>(u"Dezimaltrennzeichen: Punkt / 1000er-Trennzeichen: Komma"_s)
                    ->isChecked());

    Click(u"Erste Zeile enthält Überschrift"_s);
    // Choice 0 is the first button of the question, "Nur diese Monate ersetzen". It has to be
    // queued before OK is clicked.
    dialogs_.AnswerChoice(0);
    Click(u"OK"_s);

    // The rows cover months 3 and 4, while the stored value belongs to month 1. That one value
    // outside the range is what the question counts.
    EXPECT_EQ(dialogs_.QuestionTexts(),
              QStringList{u"Die Daten reichen von März bis April; ein Monatswert eines anderen "
                          u"Monats ist erfasst.\n\nWelche Werte sollen ersetzt werden?"_s});
    EXPECT_EQ(
        dialogs_.ChoiceButtons().at(0),
        (QStringList{u"Nur diese Monate ersetzen"_s, u"Alle Werte ersetzen"_s, u"Abbrechen"_s}));
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog_->isVisible());
    // Values are stored with a decimal comma and no thousands separator: 1,234.5 becomes 1234,5
    // and 7.25 becomes 7,25.
    EXPECT_EQ(MonthlyValues("4130793400001"), (QStringList{u"1=5"_s, u"3=1234,5"_s, u"4=7,25"_s}));
    EXPECT_EQ(dialogs_.Messages(), QStringList());
}

TEST_F(ImportDlgTest, RefusedRowsKeepTheDialogOpenAndCancelChangesNothing) {
    // The first row is valid and the second names month 13. One bad row refuses the whole import,
    // so March must not be stored either.
    Open(QStringLiteral("März\t12\n13\t13\n"), "4130793400001");
    Click(u"OK"_s);
    EXPECT_EQ(dialogs_.Messages(), QStringList{u"Der Monat <13> ist ungültig."_s});
    EXPECT_TRUE(dialog_->isVisible());

    PressKey(*dialog_, Qt::Key_Escape);
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(MonthlyValues("4130793400001"), QStringList{u"1=5"_s});
}

// The warning about levels without a height comes only with rows that are taken: a refusal
// stands alone.
TEST_F(ImportDlgTest, MissingHeightIsToldOnlyWhenTheRowsAreTaken) {
    const struct {
        const char* name;
        QString secondRow;
        QStringList messages;
    } cases[] = {
        {"taken", u"4\t6\t100\t90\n"_s, {Message(5204, {"1"})}},
        {"refused", u"13\t6\t100\t90\n"_s, {u"Der Monat <13> ist ungültig."_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share dialogs_, so the warning of the first would otherwise be counted in the
        // second.
        dialogs_.ClearRecords();
        // The first row has an empty Messpunkthöhe in column 2 but a level of 450 in column 3; the
        // second row of either case has both, 100 and 90.
        Open(u"3\t5\t\t450\n"_s + c.secondRow, "4110793400002");
        Choose(ClickHeader(3), u"Wasserstand in Ruhe (NN+m)"_s);
        Click(u"OK"_s);
        EXPECT_EQ(dialogs_.Messages(), c.messages);
    }
}

// Without a mouse: arrows move between the cells, Tab leaves the grid and visits every control
// in the order they are seen, and comes round to the grid again.
TEST_F(ImportDlgTest, TabReachesEveryControl) {
    Open(u"3\t5\n4\t6\n"_s, "4130793400001");
    Grid()->setFocus();
    Grid()->setCurrentIndex(Grid()->model()->index(0, 0));
    PressKey(*dialog_, Qt::Key_Right);
    PressKey(*dialog_, Qt::Key_Down);
    EXPECT_EQ(Grid()->currentIndex(), Grid()->model()->index(1, 1));

    QStringList visited;
    // The empty list lets the first pass run although the grid has the focus at the start. The
    // limit of ten steps ends the loop should Tab get stuck on the way; a full round takes eight.
    for (int step = 0; step < 10 && (visited.isEmpty() || QApplication::focusWidget() != Grid());
         ++step) {
        PressKey(*dialog_, Qt::Key_Tab);
        visited << QApplication::focusWidget()->accessibleName();
    }
    // One of the two radio buttons is listed because Qt gives Tab focus in an exclusive group to
    // the checked button; the arrow keys reach the other.
    EXPECT_EQ(visited,
              (QStringList{u"Erste Zeile enthält Überschrift"_s, u"Daten ab Zeile"_s,
                           u"Dezimaltrennzeichen: Komma / 1000er-Trennzeichen: Punkt"_s,
                           u"Aktualisieren"_s, u"OK"_s, u"Abbrechen"_s, u"Zuordnung der Spalten"_s,
                           u"Messdaten aus Zwischenablage"_s}));
    // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with a modifier.
    PressKey(*dialog_, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), u"Zuordnung der Spalten"_s);
    // Ctrl+Tab, the way out of item views that keep Tab, leaves the grid as well.
    Grid()->setFocus();
    PressKey(*dialog_, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), u"Erste Zeile enthält Überschrift"_s);
}

// Without a mouse the menu opens on the header, reached by Tab, with Enter or Space for the
// column the arrows chose, and in a cell with Shift+F10; the hint names the keys.
TEST_F(ImportDlgTest, TheAssignmentMenuOpensByKeys) {
    Open(u"3\t5\t7\n"_s, "4130793400001");
    QStringList hints;
    for (const QLabel* label : dialog_->findChildren<QLabel*>()) {
        hints << label->text();
    }
    EXPECT_TRUE(hints.join(u' ').contains(u"Umschalt+F10"_s));

    // Checks that the preceding key really opened a menu, picks its second entry, "Datum
    // (Tag.Monat)", and checks that the menu has closed, so each call covers one way of opening
    // it.
    const auto chooseSecondItem = [this] {
        EXPECT_NE(QApplication::activePopupWidget(), nullptr);
        PressKey(*dialog_, Qt::Key_Down);
        PressKey(*dialog_, Qt::Key_Down);
        PressKey(*dialog_, Qt::Key_Return);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    };
    // "Abbrechen" comes just before the header in the tab order, so a single Tab must land there.
    Named<QPushButton>(u"Abbrechen"_s)->setFocus();
    PressKey(*dialog_, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Grid()->horizontalHeader());
    // Two steps to the right lead from column 0 to column 2, and Return opens the menu for it. The
    // date then moves there from column 0.
    PressKey(*dialog_, Qt::Key_Right);
    PressKey(*dialog_, Qt::Key_Right);
    PressKey(*dialog_, Qt::Key_Return);
    chooseSecondItem();
    EXPECT_EQ(Headers(), (QStringList{QString(), u"Entnahme (m³)"_s, u"Datum (Tag.Monat)"_s}));

    // One step back is column 1. The date replaces its Entnahme and leaves column 2, so two
    // columns end up without a quantity.
    PressKey(*dialog_, Qt::Key_Left);
    PressKey(*dialog_, Qt::Key_Space);
    chooseSecondItem();
    EXPECT_EQ(Headers(), (QStringList{QString(), u"Datum (Tag.Monat)"_s, QString()}));

    Grid()->setFocus();
    Grid()->setCurrentIndex(Grid()->model()->index(0, 0));
    PressKey(*dialog_, Qt::Key_F10, Qt::ShiftModifier);
    chooseSecondItem();
    EXPECT_EQ(Headers().at(0), u"Datum (Tag.Monat)"_s);
    EXPECT_TRUE(dialog_->isVisible()) << "Enter in the menu is not OK of the dialog";
}

// Every control has a mnemonic of its own, and Alt with it does what a click does.
TEST_F(ImportDlgTest, EachControlAnswersToItsOwnMnemonic) {
    Open(u"Monat\tEntnahme\n3\t5\n"_s, "4130793400001");
    QStringList mnemonics;
    for (const QAbstractButton* button : dialog_->findChildren<QAbstractButton*>()) {
        if (button->focusPolicy() == Qt::NoFocus) {
            continue; // the grid's corner
        }
        mnemonics << QKeySequence::mnemonic(button->text()).toString();
    }
    // A label with a buddy lends its mnemonic to a control that has no text of its own, such as
    // the grid or the spin box.
    for (const QLabel* label : dialog_->findChildren<QLabel*>()) {
        if (label->buddy()) {
            mnemonics << QKeySequence::mnemonic(label->text()).toString();
        }
    }
    // An empty string stands for a control without a mnemonic. The set drops duplicates, so equal
    // sizes mean that no two controls share a letter.
    EXPECT_FALSE(mnemonics.contains(QString())) << mnemonics.join(u' ').toStdString();
    EXPECT_EQ(QSet<QString>(mnemonics.begin(), mnemonics.end()).size(), mnemonics.size())
        << mnemonics.join(u' ').toStdString();

    // A mnemonic presses its button and lets go of it a moment later, as a click would.
    const auto alt = [this](Qt::Key key) {
        // A check box or radio button changes when it is released, so a check right after the key
        // would still see the old state. The wait outlasts the 100 ms by 50.
        PressKey(*dialog_, key, Qt::AltModifier);
        QTest::qWait(kButtonRelease);
    };
    auto* ueberschrift = Named<QCheckBox>(u"Erste Zeile enthält Überschrift"_s);
    auto* punkt = Named<QRadioButton>(u"Dezimaltrennzeichen: Punkt / 1000er-Trennzeichen: Komma"_s);
    EXPECT_TRUE(ueberschrift->isChecked()) << "text above numbers is a heading";
    alt(Qt::Key_E);
    EXPECT_FALSE(ueberschrift->isChecked());
    alt(Qt::Key_P);
    EXPECT_TRUE(punkt->isChecked());
    alt(Qt::Key_K);
    EXPECT_FALSE(punkt->isChecked());
    alt(Qt::Key_M);
    EXPECT_EQ(QApplication::focusWidget(), Grid());
    QGuiApplication::clipboard()->setText(u"Mai\t3\tx\nJuni\t4\n"_s);
    alt(Qt::Key_A);
    EXPECT_EQ(Grid()->model()->rowCount(), 2);
    EXPECT_FALSE(ueberschrift->isChecked()) << "no heading above these rows";
    alt(Qt::Key_D);
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(), u"Daten ab Zeile"_s);
    // Raises the first data row from 1 to 2, so the line for Mai is skipped and only Juni with 4
    // is imported.
    PressKey(*dialog_, Qt::Key_Up);
    dialogs_.AnswerChoice(1); // all values, January too
    alt(Qt::Key_O);
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(MonthlyValues("4130793400001"), QStringList{u"6=4"_s}) << "data from row 2 on";

    // The second opening starts from the 6=4 stored above; Alt+B must leave exactly that.
    Open(u"7\t8\n"_s, "4130793400001");
    alt(Qt::Key_B);
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(MonthlyValues("4130793400001"), QStringList{u"6=4"_s});
}

TEST_F(ImportDlgTest, AktualisierenReadsTheClipboardAgain) {
    Open(QStringLiteral("1\t2\n"), "4130793400001");
    Choose(ClickHeader(0), u"Datum (Tag.Monat)"_s);
    // The new text has a blank line, which is dropped: two rows remain. It also has a month name
    // in column 0, so the date format chosen by hand gives way to "Datum (Monat)".
    QGuiApplication::clipboard()->setText(QStringLiteral("Mai\t3\tx\n\nJuni\t4\n"));
    Click(u"Aktualisieren"_s);

    EXPECT_EQ(Headers(), (QStringList{u"Datum (Monat)"_s, u"Entnahme (m³)"_s, QString()}));
    EXPECT_EQ(Grid()->model()->rowCount(), 2);
    // Enter takes the default button.
    Grid()->setFocus();
    dialogs_.AnswerChoice(1);
    PressKey(*dialog_, Qt::Key_Return);
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(MonthlyValues("4130793400001"), (QStringList{u"5=3"_s, u"6=4"_s}));
}

TEST_F(ImportDlgTest, FileCellsAreShownAndAktualisierenReadsTheFileAgain) {
    // \xE4 is the single byte for ä in Latin-1, which is not valid UTF-8 here, so the reader has
    // to recognise the encoding to show "März". The escape ends at the r, which is no hex digit.
    ASSERT_TRUE(OpenFile("werte.csv", "Monat;Entnahme\nM\xE4rz;1.234,5\n"));
    EXPECT_EQ(dialog_->windowTitle(), u"Messdaten aus Datei importieren - 4130/7934/00001"_s);
    EXPECT_NE(Named<QTableView>(u"Messdaten aus Datei \"werte.csv\""_s), nullptr);
    EXPECT_FALSE(dialog_->findChild<QComboBox*>()->isVisible()); // a text file has no sheets
    EXPECT_EQ(Cell(1, 0), u"März"_s);

    // The temporary stream is closed at the end of the statement, so the new content is on disk
    // before the click reads it.
    std::ofstream(folder_.filePath(u"werte.csv"_s).toStdString()) << "Mai;3\nJuni;4\n";
    Click(u"Aktualisieren"_s);
    EXPECT_EQ(Grid()->model()->rowCount(), 2);
    dialogs_.AnswerChoice(1);
    Click(u"OK"_s);
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(MonthlyValues("4130793400001"), (QStringList{u"5=3"_s, u"6=4"_s}));

    // A file gone meanwhile is named; the rows shown stay.
    ASSERT_TRUE(OpenFile("weg.csv", "Juli;5\n"));
    QFile::remove(folder_.filePath(u"weg.csv"_s));
    Click(u"Aktualisieren"_s);
    // The message names the file and carries the reason, message 6000, as its second argument.
    EXPECT_EQ(dialogs_.Messages(), QStringList{Message(6002, {"weg.csv", ToStd(Message(6000))})});
    EXPECT_EQ(Cell(0, 0), u"Juli"_s);
}

// A workbook's sheet is chosen above the grid, and its numbers keep their value with either
// choice of separators.
TEST_F(ImportDlgTest, WorkbookSheetIsChosenAndNumbersKeepTheirValue) {
    // The second sheet holds real number cells, whose value does not depend on the separators
    // chosen, unlike text such as 1234.5 in a CSV file.
    ASSERT_TRUE(OpenFile(
        "mappe.xlsx", {},
        XlsxParts({{"Notizen", R"(<row><c t="inlineStr"><is><t>keine Werte</t></is></c></row>)"},
                   {"Werte", R"(<row><c><v>3</v></c><c><v>1234.5</v></c></row>)"}})));
    auto* sheets = Named<QComboBox>(u"Tabellenblatt"_s);
    ASSERT_NE(sheets, nullptr);
    EXPECT_TRUE(sheets->isVisible());
    EXPECT_EQ(sheets->count(), 2);
    EXPECT_EQ(Cell(0, 0), u"keine Werte"_s);

    sheets->setCurrentIndex(1);
    // The number is shown in the notation of the chosen separators, 1234,5 and after the switch
    // 1234.5, so that reading it back with them gives the same value.
    EXPECT_EQ(Cell(0, 1), u"1234,5"_s);
    Choose(ClickHeader(0), u"Datum (Monat)"_s);
    Click(u"Dezimaltrennzeichen: Punkt / 1000er-Trennzeichen: Komma"_s);
    EXPECT_EQ(Cell(0, 1), u"1234.5"_s);
    EXPECT_EQ(Headers().at(0), u"Datum (Monat)"_s); // the assignment stays
    // Reading again must stay on the chosen sheet; going back to the first one would leave the
    // text "keine Werte" to import.
    Click(u"Aktualisieren"_s);
    EXPECT_EQ(sheets->currentText(), u"Werte"_s);
    dialogs_.AnswerChoice(1);
    Click(u"OK"_s);
    EXPECT_EQ(MonthlyValues("4130793400001"), QStringList{u"3=1234,5"_s});
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
}

TEST_F(ImportDlgTest, UnreadableFileIsNamedAndNoDialogShown) {
    // The content is no zip archive, which an .xlsx file has to be. OpenFile() reports the
    // failure, and the stored value stays.
    EXPECT_FALSE(OpenFile("kaputt.xlsx", "kein Archiv"));
    EXPECT_EQ(dialogs_.Messages(),
              QStringList{Message(6002, {"kaputt.xlsx", ToStd(Message(6003))})});
    EXPECT_EQ(MonthlyValues("4130793400001"), QStringList{u"1=5"_s});
}

TEST_F(ImportDlgTest, WithoutStationNothingIsShown) {
    // exec() has to return at once here: a dialog that was shown would wait in its event loop and
    // the test would hang.
    C_ImportDlg dialog(QStringLiteral("3\t5\n"), reference_, nullptr, Liste::Tageswerte, dialogs_);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace tavir
