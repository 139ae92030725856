/*
 * Drives the totals row of a station (year total, largest daily value and its day) and the dialog
 * that asks how to sum the year, using real mouse and key events. The fixture loads a small
 * report, puts the row into an active window and replaces the question dialogs with scripted
 * answers. A test shows a station, types or starts a command, and then compares the fields with
 * the attributes in the XML tree. Commands store the fields first, so a report check after one
 * also covers that store. The dialog tests at the end open the real dialog and need no report.
 */
#include "ScriptedDialogs.h"
#include "WindowFixture.h"

#include "app/Program.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"
#include "ui/JahresentnahmeDlg.h"
#include "ui/Jahreswerte.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace tavir {
namespace {

using Choice = C_JahresentnahmeDlg::Choice;

// Station 3 (kind 4130) has totals, monthly values for January to June and daily values in
// August; station 4 (4120) records a discharge; station 5 (1131) no withdrawal at all.
constexpr const char* kReport = R"(<quantitative_messdaten AppInfo="TAVIR quantitativ"><kopf>
  <messstelle ID="3" kennzahl="4130793400001">
    <monatswerte><mw m="1" mg_Entn="100"/><mw m="2" mg_Entn="100"/><mw m="3" mg_Entn="100"/>
      <mw m="4" mg_Entn="100"/><mw m="5" mg_Entn="100"/><mw m="6" mg_Entn="100"/></monatswerte>
    <tageswerte><mw m="8" t="5" mg_Entn="10"/><mw m="8" t="6" mg_Entn="20"/></tageswerte>
    <jahreswerte><mw mg_Entn="1234,5"/></jahreswerte>
    <max_tageswerte><mw mg_Entn="55" t="3" m="2"/></max_tageswerte>
  </messstelle>
  <messstelle ID="4" kennzahl="4120793400002"><monatswerte><mw m="1" mg_Abl="7"/></monatswerte>
  </messstelle>
  <messstelle ID="5" kennzahl="1131793400003"><jahreswerte><mw mg_Entn="9"/></jahreswerte>
  </messstelle>
</kopf></quantitative_messdaten>)";

// The totals row under another field, in a shown and active window; commands run the way the
// main window runs them: the fields are stored first.
class JahreswerteTest : public ::testing::Test {
protected:
    // The report has to be loaded before the row is built on it, and the window has to be active
    // before a test starts, because the focus checks and the keys sent to the focused widget
    // depend on it. The assertions stop the set-up at the first step that fails.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadReference(reference_));
        std::string message;
        ASSERT_TRUE(LoadXmlResource(data_, kReport, 0, message)) << message;
        auto* layout = new QVBoxLayout(&host_);
        other_ = new QLineEdit(&host_);
        other_->setAccessibleName(QStringLiteral("Betreff"));
        totals_ = new C_Jahreswerte(
            data_, reference_, dialogs_,
            [this](KeepOpenCell, const std::function<void()>& command) {
                // Counts each command, so a test can tell that F6 ran even when it changed
                // nothing. The lambda reads totals_ when a command runs, by which time the
                // constructor has returned and the pointer is set.
                ++commands_;
                totals_->StoreAnnualTotals();
                command();
            },
            &host_);
        totals_->SetChooseTotal([this](const QString& months, const QString& without,
                                       const QString& with, Choice defaultChoice) {
            // The texts are kept in threes: missing months, total without daily values, total with
            // them. They are appended, so a test that asks more than once clears the list or reads
            // the first three.
            choiceTexts_ << months << without << with;
            defaultChoice_ = defaultChoice;
            // A choice nobody scripted fails the test, and Cancel lets the command finish without
            // taking a total. Tests that expect no such choice rely on this by leaving choice_
            // empty.
            if (!choice_) {
                ADD_FAILURE() << "no scripted choice";
                return Choice::Cancel;
            }
            // Taking the answer also empties choice_, so one scripted choice answers exactly one
            // question.
            return *std::exchange(choice_, std::nullopt);
        });
        layout->addWidget(other_);
        layout->addWidget(totals_);
        host_.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
    }

    // The station's totals as stored: "jahreswerte mg_Entn=1234,5 | max_tageswerte ...".
    std::string Stored(int id) const {
        // Attributes appear in document order, so the expected strings depend on the order in
        // which they were set. A missing container is left out, while one without any attributes
        // still shows its bare name. That keeps "" (nothing there) apart from "jahreswerte |
        // max_tageswerte" (containers there but emptied).
        std::string text;
        const xmlNode* station =
            SelectSingleNode(data_.node(), "//messstelle[@ID = $id]", {{"id", std::to_string(id)}});
        for (const char* name : {"jahreswerte", "max_tageswerte"}) {
            const xmlNode* container = FirstChildElement(station, name);
            if (!container) {
                continue;
            }
            text += text.empty() ? name : std::string(" | ") + name;
            for (const xmlNode* row : ChildElements(container)) {
                for (const xmlAttr* a = row->properties; a; a = a->next) {
                    const std::string attribute(reinterpret_cast<const char*>(a->name));
                    text += " " + attribute + "=" + GetAttrText(row, attribute);
                }
            }
        }
        return text;
    }
    QStringList Fields() const {
        return {totals_->jahresentnahme()->text(), totals_->maxTagesentnahme()->text(),
                totals_->maxTag()->text()};
    }
    QToolButton* Button(int tooltip) const {
        for (auto* button : totals_->findChildren<QToolButton*>()) {
            // A prefix match is enough here, so the accessible name may carry more text after the
            // message.
            if (button->accessibleName().startsWith(Message(tooltip))) {
                return button;
            }
        }
        ADD_FAILURE() << "no button " << tooltip;
        return nullptr;
    }
    // Clicks into a field, replaces its text by typing and leaves it with Tab.
    void TypeInto(QLineEdit* field, const QString& text) {
        // The click brings the focus as a user would, and the check stops the helper if the field
        // did not get it. Callers therefore need a field that is visible.
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(field->hasFocus());
        field->selectAll();
        // Backspace deletes the selection by itself, so an empty text really clears the field:
        // keyClicks would send nothing in that case.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        // Leaving the field is part of the helper, because that is when the entry is put into its
        // form and stored. Tests that want an entry not yet left type with keyClicks instead.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    // Both documents and the dialogs stand before host_ because members are destroyed in reverse
    // order: the window goes first and takes its child widgets along while what they were given
    // still exists.
    XmlDocument reference_;
    XmlDocument data_;
    ScriptedDialogs dialogs_;
    QWidget host_;
    QLineEdit* other_ = nullptr;
    C_Jahreswerte* totals_ = nullptr;
    int commands_ = 0;
    // The answer for the next choice between the two totals; empty means that none is expected.
    std::optional<Choice> choice_;
    Choice defaultChoice_ = Choice::Cancel;
    QStringList choiceTexts_;
};

TEST_F(JahreswerteTest, ControlsAreNamedAndLimited) {
    totals_->ShowAnnualTotals(3);
    EXPECT_EQ(totals_->jahresentnahme()->accessibleName(), QStringLiteral("Jahresentnahme (m³/a)"));
    EXPECT_EQ(totals_->maxTagesentnahme()->accessibleName(),
              QStringLiteral("Max. Tagesentnahme (m³/d)"));
    EXPECT_EQ(totals_->maxTag()->accessibleName(), QStringLiteral("Tag.Monat."));
    EXPECT_EQ(Button(2004)->toolTip(), QStringLiteral("Jahresentnahme berechnen (F6)"));
    EXPECT_EQ(Button(2005)->toolTip(),
              QStringLiteral("Max. Tagesentnahme und Datum ermitteln (Strg+Umschalt+F)"));
    EXPECT_EQ(totals_->jahresentnahme()->maxLength(), 12);
    EXPECT_EQ(totals_->maxTagesentnahme()->maxLength(), 12);
    // The day is checked after the field has been left: of "12.10.2004" the day and month stay and
    // the year does not.
    TypeInto(totals_->maxTag(), QStringLiteral("12.10.2004"));
    EXPECT_EQ(totals_->maxTag()->text(), QStringLiteral("12.10."));
}

TEST_F(JahreswerteTest, FieldsFollowTheStationsWithdrawal) {
    // Station 4 has just a monthly discharge, so its labels change to the discharge wording and
    // its fields are empty. Station 5 has a stored total of 9 but stays hidden with empty fields,
    // and id 0 matches no station in the report.
    const struct {
        int id;
        bool shown;
        QString jahresLabel;
        QString maxLabel;
        QStringList fields;
    } cases[] = {
        {3,
         true,
         QStringLiteral("Jahresentnahme (m³/a)"),
         QStringLiteral("Max. Tagesentnahme (m³/d)"),
         {QStringLiteral("1234,5"), QStringLiteral("55"), QStringLiteral("3.2.")}},
        {4,
         true,
         QStringLiteral("Jahresableitung (m³/a)"),
         QStringLiteral("Max. Tagesableitung (m³/d)"),
         {QString(), QString(), QString()}},
        {5, false, {}, {}, {QString(), QString(), QString()}},
        {0, false, {}, {}, {QString(), QString(), QString()}},
    };
    // One row goes through all the cases, so the order counts: station 4 directly after station 3
    // shows that the earlier texts and labels do not linger.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        totals_->ShowAnnualTotals(c.id);
        // isVisible is true only if the parents are shown as well, which is why the fixture shows
        // its window.
        EXPECT_EQ(totals_->jahresentnahme()->isVisible(), c.shown);
        EXPECT_EQ(Button(2004)->isVisible(), c.shown);
        EXPECT_EQ(Button(2005)->isVisible(), c.shown);
        EXPECT_EQ(totals_->maxTag()->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(totals_->jahresentnahmeLabel()->text(), c.jahresLabel);
            EXPECT_EQ(totals_->maxTagesentnahmeLabel()->text(), c.maxLabel);
            EXPECT_EQ(totals_->jahresentnahme()->accessibleName(), c.jahresLabel);
        }
        EXPECT_EQ(Fields(), c.fields);
    }
    // Merely looking at a station changes nothing, also not the totals of a station whose
    // kind records no withdrawal.
    EXPECT_EQ(Stored(5), "jahreswerte mg_Entn=9");
}

TEST_F(JahreswerteTest, LeavingAFieldStoresItInItsForm) {
    totals_->ShowAnnualTotals(3);
    // The point is accepted as decimal separator and the value is rounded to two places: 600.126
    // becomes 600,13.
    TypeInto(totals_->jahresentnahme(), QStringLiteral("600.126"));
    EXPECT_EQ(totals_->jahresentnahme()->text(), QStringLiteral("600,13"));
    TypeInto(totals_->maxTagesentnahme(), QString());
    // The blank inside the day is dropped, so "1 5.3." reads as 15.3. and is stored as t=15 and
    // m=3.
    TypeInto(totals_->maxTag(), QStringLiteral("1 5.3."));
    EXPECT_EQ(Fields(),
              (QStringList{QStringLiteral("600,13"), QString(), QStringLiteral("15.3.")}));
    // With a day but no value, mg_Entn is kept holding a single blank. The first of the two blanks
    // after the equals sign is that value, the second comes from the separator in Stored.
    EXPECT_EQ(Stored(3), "jahreswerte mg_Entn=600,13 | max_tageswerte mg_Entn=  t=15 m=3");

    // Once the day is gone too, no attribute remains in either container, though the containers
    // themselves stay.
    TypeInto(totals_->maxTag(), QString());
    TypeInto(totals_->jahresentnahme(), QString());
    EXPECT_EQ(Stored(3), "jahreswerte | max_tageswerte");
}

TEST_F(JahreswerteTest, BrowsingStationsLeavesTheReportUnchanged) {
    // The edit count also catches a write that puts back the same text, which a comparison of the
    // stored values would miss.
    const unsigned long long before = data_.EditCount();
    for (const int id : {4, 3, 5, 4, 0}) {
        // In the first round this runs before any station has been shown, so storing has to be
        // harmless then too. Later rounds store the station of the round before.
        totals_->StoreAnnualTotals();
        totals_->ShowAnnualTotals(id);
        QTest::mouseClick(totals_->maxTag(), Qt::LeftButton);
        QTest::mouseClick(other_, Qt::LeftButton);
    }
    EXPECT_EQ(data_.EditCount(), before);
    // Station 4 began without totals, and visiting it twice must not create empty containers.
    EXPECT_EQ(Stored(4), "");
}

TEST_F(JahreswerteTest, FieldsBelongToTheStationShownWhenTyped) {
    totals_->ShowAnnualTotals(4);
    // The field is typed into but not left, so the value reaches the report through the explicit
    // store. It has to go to station 4, under mg_Abl because that station records a discharge, and
    // leave station 3 as it was.
    totals_->maxTagesentnahme()->setFocus();
    QTest::keyClicks(totals_->maxTagesentnahme(), QStringLiteral("8"));
    // The window stores the fields before another station is shown.
    totals_->StoreAnnualTotals();
    totals_->ShowAnnualTotals(3);
    EXPECT_EQ(Stored(4), "max_tageswerte mg_Abl=8");
    EXPECT_EQ(Stored(3), "jahreswerte mg_Entn=1234,5 | max_tageswerte mg_Entn=55 t=3 m=2");
}

TEST_F(JahreswerteTest, SumLetsTheUserChooseWhetherDailyValuesStandIn) {
    // January to June give 6 x 100 = 600,00. July to December have no monthly value, and August's
    // days add 10 + 20, which makes 630,00.
    const struct {
        Choice choice;
        QString field;
    } cases[] = {{Choice::WithDailyValues, QStringLiteral("630,00")},
                 {Choice::WithoutDailyValues, QStringLiteral("600,00")},
                 {Choice::Cancel, QStringLiteral("1234,5")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.choice));
        totals_->ShowAnnualTotals(3);
        choiceTexts_.clear();
        // Scripted anew for each case, since the callback uses the answer up.
        choice_ = c.choice;
        QTest::mouseClick(Button(2004), Qt::LeftButton);
        EXPECT_EQ(choiceTexts_, (QStringList{QStringLiteral("Jul, Aug, Sep, Okt, Nov, Dez"),
                                             QStringLiteral("600,00"), QStringLiteral("630,00")}));
        EXPECT_EQ(totals_->jahresentnahme()->text(), c.field);
        // The report is compared without another store by the test, so an accepted total must
        // already be in it when the command ends. After Cancel the old 1234,5 remains.
        EXPECT_EQ(Stored(3),
                  "jahreswerte mg_Entn=" + ToStd(c.field) + " | max_tageswerte mg_Entn=55 t=3 m=2");
        if (c.choice != Choice::Cancel) {
            EXPECT_TRUE(totals_->jahresentnahme()->hasFocus());
            EXPECT_EQ(totals_->jahresentnahme()->cursorPosition(), c.field.size());
        }
        // Back to the stored total for the next case.
        totals_->jahresentnahme()->setText(QStringLiteral("1234,5"));
        totals_->StoreAnnualTotals();
    }
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
}

// A well with daily values only: Enter takes the total of its days.
TEST_F(JahreswerteTest, SumOfDailyValuesOnlyIsTheDefault) {
    // With the monthly values gone, all that is left to sum is 10 + 20 from August, hence 30,00.
    RemoveElement(SelectSingleNode(data_.node(), "//messstelle[@ID = 3]/monatswerte"));
    totals_->ShowAnnualTotals(3);
    choice_ = Choice::WithDailyValues;
    PressKey(host_, Qt::Key_F6);
    EXPECT_EQ(defaultChoice_, Choice::WithDailyValues);
    EXPECT_EQ(choiceTexts_.value(2), QStringLiteral("30,00"));
    EXPECT_EQ(totals_->jahresentnahme()->text(), QStringLiteral("30,00"));

    // With a monthly value the default stays without the days.
    totals_->ShowAnnualTotals(3);
    choice_ = Choice::Cancel;
    // A single January value is enough to turn the default back to the total without days,
    // although the daily values are still there.
    xmlNode* january = AppendElement(
        AppendElement(SelectSingleNode(data_.node(), "//messstelle[@ID = 3]"), "monatswerte"),
        "mw");
    SetAttr(january, "m", "1");
    SetAttr(january, "mg_Entn", "5");
    PressKey(host_, Qt::Key_F6);
    EXPECT_EQ(defaultChoice_, Choice::WithoutDailyValues);
}

TEST_F(JahreswerteTest, F6OffersTheTotalByQuestionWithoutDailyValues) {
    // Without daily values there is nothing to choose between, so a plain yes/no question replaces
    // the choice. choice_ stays empty, and the fixture would report a failure if the choice were
    // asked for after all.
    RemoveElement(SelectSingleNode(data_.node(), "//messstelle[@ID = 3]/tageswerte"));
    totals_->ShowAnnualTotals(3);
    dialogs_.AnswerYesNo(false);
    PressKey(host_, Qt::Key_F6);
    EXPECT_EQ(totals_->jahresentnahme()->text(), QStringLiteral("1234,5"));
    dialogs_.AnswerYesNo(true);
    PressKey(host_, Qt::Key_F6);
    EXPECT_EQ(totals_->jahresentnahme()->text(), QStringLiteral("600,00"));
    // The declined run counts as well: the command ran both times, and just the answer differed.
    EXPECT_EQ(commands_, 2);
    const QString question = QStringLiteral("Es wurde eine Jahresentnahme (m³/a) von <600,00> "
                                            "ermittelt.\nMöchten Sie diesen Wert übernehmen?");
    EXPECT_EQ(dialogs_.QuestionTexts(), (QStringList{question, question}));
    EXPECT_TRUE(dialogs_.Questions().back().yesIsDefault);
    EXPECT_EQ(Stored(3), "jahreswerte mg_Entn=600,00 | max_tageswerte mg_Entn=55 t=3 m=2");
}

TEST_F(JahreswerteTest, F6WithoutWithdrawalOnlyCommits) {
    // Station 5 hides the button, but the key still works: the command runs once and stores,
    // without an edit, a message or a question.
    totals_->ShowAnnualTotals(5);
    const unsigned long long before = data_.EditCount();
    PressKey(host_, Qt::Key_F6);
    EXPECT_EQ(commands_, 1);
    EXPECT_EQ(data_.EditCount(), before);
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
    EXPECT_TRUE(dialogs_.Questions().empty());
}

TEST_F(JahreswerteTest, SumWithoutValuesSaysSo) {
    totals_->ShowAnnualTotals(4);
    // Removed after the station was shown, so the message proves that the sum reads the report at
    // the click and not a copy taken earlier.
    RemoveElement(SelectSingleNode(data_.node(), "//messstelle[@ID = 4]/monatswerte"));
    QTest::mouseClick(Button(2004), Qt::LeftButton);
    EXPECT_EQ(dialogs_.Messages(), QStringList{QStringLiteral("Es sind keine Messwerte erfasst!")});
}

TEST_F(JahreswerteTest, FindTakesTheLargestDailyValueWithItsDay) {
    totals_->ShowAnnualTotals(3);
    // The emptied day shows that the command fills in value and day together.
    TypeInto(totals_->maxTag(), QString());
    dialogs_.AnswerYesNo(true);
    QTest::mouseClick(Button(2005), Qt::LeftButton);
    // The larger of 10 on 5.8. and 20 on 6.8. is offered, even though the stored maximum of 55 is
    // higher. Unlike the sums, the value keeps its recorded form: 20, not 20,00.
    EXPECT_EQ(
        dialogs_.QuestionTexts(),
        QStringList{QStringLiteral("Es wurde eine Max. Tagesentnahme (m³/d) von <20> gemessen "
                                   "am 6.8. ermittelt.\nMöchten Sie diesen Wert übernehmen?")});
    EXPECT_EQ(Fields(), (QStringList{QStringLiteral("1234,5"), QStringLiteral("20"),
                                     QStringLiteral("6.8.")}));
    EXPECT_TRUE(totals_->maxTagesentnahme()->hasFocus());
    EXPECT_EQ(Stored(3), "jahreswerte mg_Entn=1234,5 | max_tageswerte mg_Entn=20 t=6 m=8");

    // Station 4 has monthly values but no daily ones, so the search ends with a message and adds
    // no container.
    totals_->ShowAnnualTotals(4);
    QTest::mouseClick(Button(2005), Qt::LeftButton);
    EXPECT_EQ(dialogs_.Messages(),
              QStringList{QStringLiteral("Es sind keine Tageswerte erfasst!")});
    EXPECT_EQ(Stored(4), "");
}

// A stored text longer than a field takes is shown whole and stored back unchanged.
TEST_F(JahreswerteTest, LongStoredTextsSurviveTheirFields) {
    // The total has 16 characters where typing allows 12. QLineEdit cuts a text set beyond its
    // maximum length, so a plain setText would shorten the total and the next store would write
    // the loss into the report. The day parts are not numbers alone, and the blank after the month
    // is gone from both the field and the expected result.
    xmlNode* maximum = SelectSingleNode(data_.node(), "//messstelle[@ID = 3]/max_tageswerte/mw");
    SetAttr(maximum, "t", "31x");
    SetAttr(maximum, "m", "12 ");
    SetAttr(SelectSingleNode(data_.node(), "//messstelle[@ID = 3]/jahreswerte/mw"), "mg_Entn",
            "12345678901234,5");
    totals_->ShowAnnualTotals(3);
    EXPECT_EQ(Fields(), (QStringList{QStringLiteral("12345678901234,5"), QStringLiteral("55"),
                                     QStringLiteral("31x.12.")}));
    totals_->StoreAnnualTotals();
    EXPECT_EQ(Stored(3),
              "jahreswerte mg_Entn=12345678901234,5 | max_tageswerte mg_Entn=55 t=31x m=12");
}

// Looks a button up by its exact accessible name. A miss is reported as a test failure at this
// point, with the name in the message.
QPushButton* ButtonOf(const QDialog& dialog, const char* text) {
    for (auto* button : dialog.findChildren<QPushButton*>()) {
        if (button->accessibleName() == QString::fromUtf8(text)) {
            return button;
        }
    }
    ADD_FAILURE() << "no button " << text;
    return nullptr;
}

TEST(JahresentnahmeDlgTest, ShowsTheMonthsAndBothTotals) {
    C_JahresentnahmeDlg dialog;
    dialog.SetTexts(QStringLiteral("Jul, Aug"), QStringLiteral("600,00"), QStringLiteral("630,00"));
    EXPECT_EQ(dialog.windowTitle(), ProgramTitle());
    QStringList texts;
    // Collects every label, so an extra or missing one fails the test. Sorting frees the
    // comparison from the order in which the labels were created, and the expected list must
    // therefore be in sorted order too.
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        texts << label->text();
    }
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral(
                                      "Für die Monate Jul, Aug liegt kein Monatswert zur Entnahme "
                                      "vor.\nMöchten Sie für diese Monate vorliegende Tageswerte "
                                      "berücksichtigt haben, klicken Sie \"mit Tageswerten "
                                      "berechnen\", anderenfalls wählen Sie \"ohne Tageswerte "
                                      "berechnen\"."),
                                  QStringLiteral("Hinweis zur Berechnung der Jahresentnahme:"),
                                  QStringLiteral("Jahresentnahme mit Tageswerte: 630,00 m³/a"),
                                  QStringLiteral("Jahresentnahme ohne Tageswerte: 600,00 m³/a")}));
}

// Every way out of the dialog closes it with a choice; Enter takes the default button.
TEST(JahresentnahmeDlgTest, EachWayOutIsAChoice) {
    // Each row holds a name for the trace, the action that leaves the dialog and the choice
    // expected afterwards. The Tab rows also fix the order of the buttons: without daily values,
    // with them, cancel.
    const struct {
        const char* name;
        std::function<void(C_JahresentnahmeDlg&)> leave;
        Choice choice;
    } ways[] = {
        {"button with",
         [](C_JahresentnahmeDlg& d) {
             QTest::mouseClick(ButtonOf(d, "mit Tageswerten berechnen"), Qt::LeftButton);
         },
         Choice::WithDailyValues},
        {"button without",
         [](C_JahresentnahmeDlg& d) {
             QTest::mouseClick(ButtonOf(d, "ohne Tageswerte berechnen"), Qt::LeftButton);
         },
         Choice::WithoutDailyValues},
        {"button cancel",
         [](C_JahresentnahmeDlg& d) {
             QTest::mouseClick(ButtonOf(d, "Abbrechen"), Qt::LeftButton);
         },
         Choice::Cancel},
        {"Enter", [](C_JahresentnahmeDlg& d) { QTest::keyClick(&d, Qt::Key_Return); },
         Choice::WithoutDailyValues},
        {"Enter with the days as default",
         [](C_JahresentnahmeDlg& d) {
             // Set while the dialog is already open, so the new default has to take effect on a
             // visible dialog, and Enter must follow it.
             d.SetDefaultChoice(Choice::WithDailyValues);
             PressKey(d, Qt::Key_Return);
         },
         Choice::WithDailyValues},
        {"Tab, Enter",
         [](C_JahresentnahmeDlg& d) {
             PressKey(d, Qt::Key_Tab);
             PressKey(d, Qt::Key_Return);
         },
         Choice::WithDailyValues},
        {"Tab, Tab, Enter",
         [](C_JahresentnahmeDlg& d) {
             PressKey(d, Qt::Key_Tab);
             PressKey(d, Qt::Key_Tab);
             PressKey(d, Qt::Key_Return);
         },
         Choice::Cancel},
        {"Escape", [](C_JahresentnahmeDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); },
         Choice::Cancel},
        {"close box", [](C_JahresentnahmeDlg& d) { d.close(); }, Choice::Cancel},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // A fresh dialog for each way, so that no choice or default carries over from the one
        // before.
        C_JahresentnahmeDlg dialog;
        // open() returns at once, whereas exec() would block in its own event loop before the test
        // could send a key or a click.
        dialog.open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        way.leave(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.choice(), way.choice);
    }
}

// Tab visits the buttons as they stand in their row, from left to right, and comes round again.
TEST(JahresentnahmeDlgTest, TabFollowsTheButtonsFromLeftToRight) {
    C_JahresentnahmeDlg dialog;
    dialog.open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
    // findChildren follows the object tree, not the screen, so the buttons are sorted by their x
    // position to get the order the user sees.
    std::ranges::sort(buttons, {}, [](const QPushButton* button) { return button->x(); });
    QStringList seen;
    QStringList expected;
    for (const QPushButton* button : buttons) {
        // The focus is read before Tab is pressed, so the first entry is the button focused on
        // opening, which must be the leftmost.
        seen << QApplication::focusWidget()->accessibleName();
        expected << button->accessibleName();
        PressKey(dialog, Qt::Key_Tab);
    }
    EXPECT_EQ(seen, expected);
    // There was one Tab for each button, so the last one has to lead from the rightmost back to
    // the first.
    EXPECT_EQ(QApplication::focusWidget(), buttons.constFirst());
}

} // namespace
} // namespace tavir
