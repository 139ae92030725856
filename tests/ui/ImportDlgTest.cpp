#include "ui/ImportDlg.h"

#include "ScriptedDialogs.h"
#include "WindowFixture.h"

#include "document/ElementIds.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>
#include <string>

namespace tavir {
namespace {

using namespace Qt::StringLiterals;

// A station of kind 4130 with the withdrawal of January, and one of kind 4110 without values.
constexpr const char* kReport = R"(<quantitative_messdaten><kopf>
  <messstelle kennzahl="4130793400001"><monatswerte><mw m="1" mg_Entn="5"/></monatswerte></messstelle>
  <messstelle kennzahl="4110793400002"/>
</kopf></quantitative_messdaten>)";

class ImportDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadReference(reference_));
        std::string message;
        ASSERT_TRUE(LoadXmlResource(data_, kReport, 0, message)) << message;
        RenumberIds(data_);
    }

    xmlNode* Station(const char* kennzahl) const {
        return SelectSingleNode(data_.node(), "//messstelle[@kennzahl=$k]", {{"k", kennzahl}});
    }

    C_ImportDlg& Open(const QString& text, const char* kennzahl,
                      ImportZiel ziel = ImportZiel::Monatswerte) {
        dialog_ =
            std::make_unique<C_ImportDlg>(text, reference_, Station(kennzahl), ziel, dialogs_);
        dialog_->open();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
        return *dialog_;
    }

    // A control of the dialog as a screen reader finds it.
    template <typename Control> Control* Named(const QString& name) const {
        for (Control* control : dialog_->findChildren<Control*>()) {
            if (control->accessibleName() == name) {
                return control;
            }
        }
        ADD_FAILURE() << "no control named " << name.toStdString();
        return nullptr;
    }
    QTableView* Grid() const {
        return Named<QTableView>(QStringLiteral("Messdaten aus Zwischenablage"));
    }
    // Clicks near the left end, where a check box or radio button has its mark.
    void Click(const QString& name) const {
        QAbstractButton* button = Named<QAbstractButton>(name);
        const int middle = button->height() / 2;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(middle, middle));
    }

    QStringList Headers() const {
        QStringList headers;
        const QAbstractItemModel* model = Grid()->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            headers << model->headerData(column, Qt::Horizontal).toString();
        }
        return headers;
    }

    // Clicks the header of the column and returns the menu that opened.
    QMenu* ClickHeader(int column) const {
        Grid()->scrollTo(Grid()->model()->index(0, column));
        QHeaderView* header = Grid()->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr) << "no menu for column " << column;
        return menu;
    }
    static void Choose(QMenu* menu, const QString& text) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                return;
            }
        }
        ADD_FAILURE() << "no menu item " << text.toStdString();
    }

    // The monthly values of the station as m=value pairs.
    QStringList MonthlyValues(const char* kennzahl) const {
        QStringList values;
        for (const xmlNode* mw : SelectNodes(Station(kennzahl), "monatswerte/mw")) {
            values << ToQt(GetAttrText(mw, "m") + "=" + GetAttrText(mw, "mg_Entn"));
        }
        return values;
    }

    XmlDocument reference_;
    XmlDocument data_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<C_ImportDlg> dialog_;
};

TEST_F(ImportDlgTest, HeaderMenuAssignsOneColumnPerDateAndQuantity) {
    Open(QStringLiteral("Monat\tEntnahme\tHöhe\tRuhe\tabgesenkt\tStrom\tDatum\n"
                        "3\t5\t450\t12\t14\t2\t1.3.2004\n"),
         "4110793400002");
    EXPECT_EQ(Headers(),
              (QStringList{u"Datum (Monat)"_s, u"Entnahme (m³)"_s, u"Messpunkthöhe (NN+m)"_s,
                           u"Wasserstand in Ruhe (m u. MP)"_s, u"Wasserstand abgesenkt (m u. MP)"_s,
                           u"Förderstrom (l/s)"_s, QString()}));
    EXPECT_EQ(Grid()->model()->index(1, 6).data().toString(), u"1.3.2004"_s);

    QMenu* menu = ClickHeader(6);
    ASSERT_NE(menu, nullptr);
    QStringList items;
    QString checked;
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

    Choose(menu, u"Datum (Tag.Monat.Jahr)"_s);
    EXPECT_EQ(Headers().at(0), QString());
    EXPECT_EQ(Headers().at(6), u"Datum (Tag.Monat.Jahr)"_s);
    QPushButton* ok = Named<QPushButton>(u"OK"_s);
    EXPECT_TRUE(ok->isEnabled());

    Choose(ClickHeader(3), u"Wasserstand abgesenkt (NN+m)"_s);
    EXPECT_EQ(Headers().at(3), u"Wasserstand abgesenkt (NN+m)"_s);
    EXPECT_EQ(Headers().at(4), QString());

    Choose(ClickHeader(6), u"nicht übernehmen"_s);
    EXPECT_FALSE(ok->isEnabled());

    // Without a mouse: the menu key opens the menu for the column of the current cell.
    Grid()->setFocus();
    Grid()->setCurrentIndex(Grid()->model()->index(0, 2));
    // The offscreen platform makes no context-menu event of the menu key, as desktops do.
    const QPoint cell = Grid()->visualRect(Grid()->currentIndex()).center();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, cell,
                              Grid()->viewport()->mapToGlobal(cell));
    QApplication::sendEvent(Grid()->viewport(), &menuKey);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    PressKey(*dialog_, Qt::Key_Down);
    PressKey(*dialog_, Qt::Key_Down);
    PressKey(*dialog_, Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Headers().at(2), u"Datum (Tag.Monat)"_s);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(dialogs_.Messages().isEmpty());
}

TEST_F(ImportDlgTest, OkReplacesTheMonthlyValuesWithTheChosenSeparators) {
    Open(QStringLiteral("Monat\tEntnahme\tBemerkung\nMärz\t1,234.5\tgeschätzt\nApr\t7.25\t\n"),
         "4130793400001");
    EXPECT_EQ(Headers(), (QStringList{u"Datum (Monat)"_s, u"Entnahme (m³)"_s, QString()}));

    Click(u"Erste Zeile enthält Überschrift"_s);
    Click(u"Dezimaltrennzeichen: Punkt / 1000er-Trennzeichen: Komma"_s);
    Click(u"OK"_s);

    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(MonthlyValues("4130793400001"), (QStringList{u"3=1234,5"_s, u"4=7,25"_s}));
    EXPECT_EQ(dialogs_.Messages(), QStringList());
}

TEST_F(ImportDlgTest, RefusedRowsKeepTheDialogOpenAndCancelChangesNothing) {
    Open(QStringLiteral("März\t12\nmärz\t13\n"), "4130793400001");
    Click(u"OK"_s);
    EXPECT_EQ(dialogs_.Messages(), QStringList{u"Der Monat <märz> ist ungültig."_s});
    EXPECT_TRUE(dialog_->isVisible());

    PressKey(*dialog_, Qt::Key_Escape);
    EXPECT_EQ(dialog_->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(MonthlyValues("4130793400001"), QStringList{u"1=5"_s});
}

TEST_F(ImportDlgTest, AktualisierenReadsTheClipboardAgain) {
    Open(QStringLiteral("1\t2\n"), "4130793400001");
    Choose(ClickHeader(0), u"Datum (Tag.Monat)"_s);
    QGuiApplication::clipboard()->setText(QStringLiteral("Mai\t3\tx\n\nJuni\t4\n"));
    Click(u"Aktualisieren"_s);

    EXPECT_EQ(Headers(), (QStringList{u"Datum (Monat)"_s, u"Entnahme (m³)"_s, QString()}));
    EXPECT_EQ(Grid()->model()->rowCount(), 2);
    // Enter takes the default button.
    Grid()->setFocus();
    PressKey(*dialog_, Qt::Key_Return);
    EXPECT_EQ(dialog_->result(), QDialog::Accepted);
    EXPECT_EQ(MonthlyValues("4130793400001"), (QStringList{u"5=3"_s, u"6=4"_s}));
}

TEST_F(ImportDlgTest, WithoutStationNothingIsShown) {
    C_ImportDlg dialog(QStringLiteral("3\t5\n"), reference_, nullptr, ImportZiel::Tageswerte,
                       dialogs_);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace tavir
