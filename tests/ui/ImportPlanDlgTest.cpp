// What the import dialog leaves out and asks before it stores: values of other days, rows of
// other years, numbers that would lose their decimals, days or months given twice, and what a
// workbook hides.

#include "ImportDlgFixture.h"

#include "ui/ImportAssignmentMemory.h"

#include <QSpinBox>

namespace tavir {
namespace {

// A report of 2026 whose well has a withdrawal for every day of the year.
std::string YearOfDays() {
    std::string report = R"(<quantitative_messdaten><kopf beobachtungsjahr="2026">)"
                         R"(<messstelle kennzahl="4130793400001"><tageswerte>)";
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= kDays[month - 1]; ++day) {
            report += "<mw m=\"" + std::to_string(month) + "\" t=\"" + std::to_string(day) +
                      "\" mg_Entn=\"1\"/>";
        }
    }
    return report + "</tageswerte></messstelle></kopf></quantitative_messdaten>";
}

// A logger's file of the turn of the year: each day's reading with its time, decimal points.
std::string LoggerFile() {
    std::string text = "Zeitstempel;Entnahme\n";
    for (int day = 25; day <= 31; ++day) {
        text += std::to_string(day) + ".12.2025 00:00:00;12.5\n";
    }
    for (int day = 1; day <= 31; ++day) {
        text += (day < 10 ? "0" : "") + std::to_string(day) + ".01.2026 00:00:00;" +
                std::to_string(day) + ".25\n";
    }
    return text;
}

QString NotesOf(const C_ImportDlg& dialog) {
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->isVisible() && !label->buddy() && label->wordWrap() &&
            label->parentWidget() == &dialog) {
            texts << label->text();
        }
    }
    return texts.join(u'\n');
}

TEST_F(ImportDlgTest, JanuaryOfALoggerReplacesOnlyItsDaysAndLeavesLastYearOut) {
    ASSERT_NO_FATAL_FAILURE(LoadReport(YearOfDays().c_str()));
    ASSERT_TRUE(OpenFile("logger.csv", LoggerFile(), {}, Liste::Tageswerte));
    EXPECT_TRUE(Named<QRadioButton>(u"Dezimaltrennzeichen: Punkt / 1000er-Trennzeichen: Komma"_s)
                    ->isChecked());
    Click(u"Erste Zeile enthält Überschrift"_s);
    EXPECT_EQ(NotesOf(*dialog_),
              u"7 Zeilen aus einem anderen Jahr als dem Beobachtungsjahr 2026 "
              u"werden nicht übernommen (2025).\n31 Zeilen werden übernommen."_s);

    const QString question = u"Die Daten reichen vom 01.01. bis 31.01.; 334 Tageswerte anderer "
                             u"Tage sind erfasst.\n\nWelche Werte sollen ersetzt werden?"_s;
    // "Abbrechen" in the question keeps the dialog and the values as they are.
    dialogs_.AnswerChoice(2);
    Click(u"OK"_s);
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(SelectNodes(data_.node(), "//mw[@mg_Entn='1']").size(), 365u);

    dialogs_.AnswerChoice(0);
    Click(u"OK"_s);
    EXPECT_EQ(dialogs_.QuestionTexts(), (QStringList{question, question}));
    EXPECT_EQ(
        dialogs_.ChoiceButtons().at(0),
        (QStringList{u"Nur diese Tage ersetzen"_s, u"Alle Werte ersetzen"_s, u"Abbrechen"_s}));
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    const auto rows = SelectNodes(data_.node(), "//mw");
    ASSERT_EQ(rows.size(), 365u);
    EXPECT_EQ(GetAttrText(rows[30], "mg_Entn"), "31,25"); // 31 January, in its place
    EXPECT_EQ(GetAttrText(rows[31], "mg_Entn"), "1");     // 1 February, kept
    EXPECT_TRUE(SelectNodes(data_.node(), "//mw[@m='12'][@t='25'][@mg_Entn!='1']").empty())
        << "December of last year is not this year's December";
}

// German dates with decimal points: the point is preselected, and a choice that would read
// 2301.45 as 230145 is named before anything is stored.
TEST_F(ImportDlgTest, ANumberThatWouldLoseItsDecimalsIsNamedFirst) {
    ASSERT_TRUE(OpenFile("quelle.csv", "01.01.2026;2301.45\n01.02.2026;2290.10\n"));
    Click(u"Dezimaltrennzeichen: Komma / 1000er-Trennzeichen: Punkt"_s);
    dialogs_.AnswerYesNo(false);
    Click(u"OK"_s);
    ASSERT_EQ(dialogs_.Questions().size(), 1u);
    EXPECT_EQ(dialogs_.Questions()[0].text,
              u"In Zeile 1 steht in der Spalte \"Entnahme (m³)\" <2301.45>. Mit den gewählten "
              u"Trennzeichen wird daraus 230145.\n\nTrotzdem importieren?"_s);
    EXPECT_FALSE(dialogs_.Questions()[0].yesIsDefault);
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(QApplication::focusWidget()->accessibleName(),
              u"Dezimaltrennzeichen: Komma / 1000er-Trennzeichen: Punkt"_s);
    EXPECT_EQ(MonthlyValues("4130793400001"), QStringList{u"1=5"_s});

    Click(u"Dezimaltrennzeichen: Punkt / 1000er-Trennzeichen: Komma"_s);
    Click(u"OK"_s);
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(MonthlyValues("4130793400001"), (QStringList{u"1=2301,45"_s, u"2=2290,10"_s}));
}

// Daily rows in the monthly list are totalled into their months; a month of which days are
// missing is named, and taken only when the user says so.
TEST_F(ImportDlgTest, DaysInTheMonthlyListAreTotalledIntoMonths) {
    QString days;
    for (int day = 1; day <= 31; ++day) {
        days += QStringLiteral("%1.1.2026\t2\n").arg(day);
    }
    days += u"1.2.2026\t7\n2.2.2026\t8\n"_s;
    Open(days, "4130793400001");
    Choose(ClickHeader(0), u"Datum (Tag.Monat.Jahr)"_s);
    EXPECT_EQ(NotesOf(*dialog_),
              u"Die Tageswerte eines Monats werden zu einem Monatswert zusammengefasst (33 "
              u"Zeilen): Entnahme und Ableitung als Monatssumme, die übrigen Messgrößen als "
              u"Monatsmittel.\nNicht alle Tage liegen vor: "
              u"Februar (2 von 28 Tagen).\n2 Zeilen werden übernommen."_s);

    dialogs_.AnswerChoice(2); // "Abbrechen": back to the dialog
    Click(u"OK"_s);
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(dialogs_.ChoiceButtons().at(0),
              (QStringList{u"Nur vollständige Monate übernehmen"_s,
                           u"Auch unvollständige Monate übernehmen"_s, u"Abbrechen"_s}));
    EXPECT_EQ(MonthlyValues("4130793400001"), QStringList{u"1=5"_s});

    dialogs_.AnswerChoice(0); // only January, which replaces its value
    Click(u"OK"_s);
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(MonthlyValues("4130793400001"), QStringList{u"1=62,00"_s});
}

// Workbooks saved by LibreOffice (tests/data/import/make-workbooks.sh): a hidden column of notes
// and last year's June in a hidden row are shown greyed and left out, unless the user takes them.
TEST_F(ImportDlgTest, WhatAWorkbookHidesIsGreyedAndLeftOut) {
    for (const char* name : {"monate.xlsx", "monate.ods"}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(LoadReport(kReport));
        ASSERT_TRUE(OpenPath(QStringLiteral(TAVIR_SOURCE_DIR "/tests/data/import/") +
                             QString::fromLatin1(name)));
        EXPECT_EQ(Headers(), (QStringList{u"Datum (Monat)"_s, QString(), u"Entnahme (m³)"_s}));
        EXPECT_EQ(Cell(7, 0), u"01.06.2026"_s);
        const QColor grey = Grid()->palette().color(QPalette::Disabled, QPalette::Text);
        EXPECT_EQ(Grid()->model()->index(7, 2).data(Qt::ForegroundRole).value<QBrush>().color(),
                  grey);
        EXPECT_EQ(Grid()->model()->index(3, 1).data(Qt::ForegroundRole).value<QBrush>().color(),
                  grey);
        EXPECT_FALSE(Grid()->model()->index(3, 2).data(Qt::ForegroundRole).isValid());

        Click(u"Erste Zeile enthält Überschrift"_s);
        EXPECT_EQ(NotesOf(*dialog_), u"Ausgeblendete Zeilen und Spalten (grau) werden nicht "
                                     u"übernommen.\n12 Zeilen werden übernommen."_s);
        Click(u"Ausgeblendete Zeilen und Spalten übernehmen"_s);
        EXPECT_EQ(NotesOf(*dialog_), u"Mehrfach vorkommende Monate werden nicht übernommen (1): "
                                     u"Juni (Zeilen 7, 8).\n11 Zeilen werden übernommen."_s);
        Click(u"Ausgeblendete Zeilen und Spalten übernehmen"_s);
        Click(u"OK"_s);
        EXPECT_EQ(dialog_->result(), QDialog::Accepted);
        const QStringList values = MonthlyValues("4130793400001");
        ASSERT_EQ(values.size(), 12);
        EXPECT_EQ(values[5], u"6=1006,45"_s);
        EXPECT_TRUE(dialogs_.Messages().isEmpty());
    }
}

// The columns take the quantities their header line names, and the assignment the user chose for
// a header line is offered again for the next rows with it.
TEST_F(ImportDlgTest, HeaderLinesNameTheColumnsAndTheChoiceIsOfferedAgain) {
    ImportAssignmentMemory memory(folder_.filePath(u"zuordnungen.ini"_s));
    const QString rows = u"Messstelle Nord 7\n"
                         u"Datum\tFörderstrom\tStand\n"
                         u"1.3.2026\t5\t7\n2.3.2026\t6\t8\n"_s;
    Open(rows, "4110793400002", Liste::Tageswerte);
    dialog_->SetAssignmentMemory(&memory);
    EXPECT_EQ(Named<QSpinBox>(u"Daten ab Zeile"_s)->value(), 3);
    // "Stand" names nothing: the column keeps the quantity of its place.
    EXPECT_EQ(Headers(), (QStringList{u"Datum (Tag.Monat.Jahr)"_s, u"Förderstrom (l/s)"_s,
                                      u"Messpunkthöhe (NN+m)"_s, u"Wasserstand in Ruhe (m u. MP)"_s,
                                      u"Wasserstand abgesenkt (m u. MP)"_s, QString()}));
    Choose(ClickHeader(2), u"Wasserstand abgesenkt (m u. MP)"_s);
    Click(u"OK"_s);
    ASSERT_EQ(dialog_->result(), QDialog::Accepted);

    Open(rows, "4110793400002", Liste::Tageswerte);
    dialog_->SetAssignmentMemory(&memory);
    EXPECT_EQ(Headers().at(2), u"Wasserstand abgesenkt (m u. MP)"_s);
}

} // namespace
} // namespace tavir
