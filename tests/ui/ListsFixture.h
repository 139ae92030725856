/*
 * Opens a report in the main window and works its lists as a user would, by key and mouse. A test
 * first calls OpenReport, which writes the text to a file and loads it through the window, then
 * opens a cell and presses keys, which go to the widget with the focus. Results are read on two
 * sides: the list widgets show what the user sees, and Station and data_ show what is stored.
 * Widgets and nodes are looked up at each call and not kept, so they still fit after another
 * report was opened.
 */
#pragma once

// The main window with a report of stations, and the keyboard of a user who edits its lists.

#include "ListInput.h"
#include "WindowFixture.h"

#include "document/Messstelle.h"
#include "ui/ListArea.h"
#include "ui/MpListe.h"
#include "ui/MsListe.h"

#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace tavir {

// Two stations: 4110 with two measuring points and monthly values, and 1230.
inline const char* const kTwoStations = R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<quantitative_messdaten AppInfo="TAVIR quantitativ" AppVersion="1.0.0">
  <kopf schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr="2004" auftraggeber="E"
        anlass="1m100" empfaenger="Amt" objektname="Nord" betreiber="Stadtwerke">
    <messstelle kennzahl="4110793400001" name="Brunnen" unbekannt="bleibt">
      <messpunkte>
        <mp art="0k012" art_text="Peilrohr" hoehe="122,80" gem_am="02.02.2003"/>
        <mp art="0k000" hoehe="123,45" gem_am="15.01.2002"/>
      </messpunkte>
      <monatswerte><mw m="3" mg_Entn="1234,5" mph="123,45" mg_WiR="4,5" mg_WT="9"/></monatswerte>
    </messstelle>
    <messstelle kennzahl="1230793400002" name="Quelle"/>
  </kopf>
</quantitative_messdaten>
)";

class ListsTest : public WindowTest {
protected:
    // A failed ASSERT leaves only this function, not the test that called it. Tests that cannot go
    // on without the report wrap the call in ASSERT_NO_FATAL_FAILURE.
    void OpenReport(const std::string& content) {
        const QString path = Write(QStringLiteral("bericht.quant"), content);
        ASSERT_TRUE(window_->OpenReport(path)) << dialogs_.Messages().join(u'\n').toStdString();
    }

    void Undo() { Press(Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { Press(Qt::Key_Y, Qt::ControlModifier); }
    // The visible button with the tooltip (with or without its key), clicked with the mouse.
    void ClickToolButton(const QString& toolTip) {
        for (auto* button : window_->findChildren<QToolButton*>()) {
            const QString shown = button->toolTip();
            // The " (" keeps longer names apart: "Kopieren" finds "Kopieren (Strg+Umschalt+K)" but
            // would not find "Kopieren nach".
            if ((shown == toolTip || shown.startsWith(toolTip + QStringLiteral(" ("))) &&
                button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        // Without this a renamed tooltip would go unnoticed in tests which expect that a click
        // changes nothing.
        ADD_FAILURE() << "no button " << toolTip.toStdString();
    }
    void ClickCopy() {
        for (auto* button : window_->findChildren<QPushButton*>()) {
            // This button carries a text, so it is found by that and not by its tooltip.
            if (button->text() == QStringLiteral("Kopieren")) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
    }

    C_ListArea& lists() const { return *window_->lists(); }
    C_MsListe& stations() const { return *lists().stations(); }
    C_MpListe& points() const { return *lists().points(); }
    QStringList KindTabs() const {
        QStringList texts;
        for (int tab = 0; tab < lists().kindTabs()->count(); ++tab) {
            texts << lists().kindTabs()->tabText(tab).remove(u'&'); // as the user reads them
        }
        return texts;
    }
    // Stations count from 0 in document order, and an index past the last one gives null. The node
    // belongs to the document, so it should be used at once and not kept across another
    // OpenReport.
    xmlNode* Station(int index) const {
        const auto all = SelectNodes(data_.node(), "//messstelle");
        return index < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(index)]
                                                    : nullptr;
    }
};

} // namespace tavir
