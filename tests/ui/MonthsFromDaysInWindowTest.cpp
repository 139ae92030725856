// "Monatswerte aus Tageswerten berechnen" in the window: by its key from the daily list, one
// undo step, and the keyboard in the monthly list that shows the months filled.

#include "ListsFixture.h"

#include "ui/MwListe.h"

namespace tavir {
namespace {

using namespace Qt::StringLiterals;
using MonthsFromDaysInWindowTest = ListsTest;

// A spring of 2004 with days of April and of all of May.
std::string SpringWithDays() {
    std::string days = R"(<mw m="4" t="1" mg_QS="2"/>)";
    for (int day = 1; day <= 31; ++day) {
        days += "<mw m=\"5\" t=\"" + std::to_string(day) + "\" mg_QS=\"" +
                (day % 2 == 0 ? "3" : "4") + "\"/>";
    }
    return R"(<?xml version="1.0" encoding="ISO-8859-1"?>)"
           R"(<quantitative_messdaten AppInfo="TAVIR quantitativ" AppVersion="1.0.0">)"
           R"(<kopf schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr="2004">)"
           R"(<messstelle kennzahl="1230793400002" name="Quelle">)"
           R"(<tageswerte>)" +
           days + "</tageswerte></messstelle></kopf></quantitative_messdaten>";
}

TEST_F(MonthsFromDaysInWindowTest, TheKeyFillsTheMonthsAndOneUndoTakesThemBack) {
    OpenReport(SpringWithDays());
    lists().ShowLowerList(Liste::Tageswerte);
    dialogs_.AnswerYesNo(false); // April has one day of thirty: not filled
    Press(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);

    ASSERT_EQ(dialogs_.Questions().size(), 1u);
    EXPECT_EQ(dialogs_.Questions()[0].text,
              u"Nicht alle Tage liegen vor: April (1 von 30 Tagen).\n\nSollen diese Monate "
              u"trotzdem aus den vorhandenen Tagen berechnet werden?"_s);
    EXPECT_EQ(dialogs_.Messages(), QStringList{u"Aus den Tageswerten berechnet: Mai."_s});
    C_MwListe& months = *lists().monthlyValues();
    EXPECT_EQ(lists().currentLowerList(), &months);
    EXPECT_TRUE(months.isAncestorOf(QApplication::focusWidget())) << "at the list's cell cursor";
    constexpr int kSchuettung = 2;
    EXPECT_EQ(months.CellText(4, kSchuettung), u"3,52"_s);
    EXPECT_EQ(months.CellText(3, kSchuettung), QString());

    Undo();
    EXPECT_TRUE(SelectNodes(data_.node(), "//monatswerte/mw").empty());
}

} // namespace
} // namespace tavir
