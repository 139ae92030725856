#pragma once

// A value list on its own in a small shown window, on a report the test writes, with a scripted
// user.

#include "ListInput.h"
#include "ScriptedDialogs.h"
#include "WindowFixture.h" // LoadReference

#include "document/ElementIds.h"
#include "document/Report.h"
#include "document/ValueFormats.h"
#include "document/XmlDocument.h"
#include "document/XmlFile.h"
#include "document/XmlNodes.h"
#include "ui/ImportDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <string>

namespace tavir {

// A report of 2004 with the stations given.
inline std::string ValueReport(const std::string& stations) {
    return R"(<?xml version="1.0" encoding="ISO-8859-1"?><quantitative_messdaten AppInfo="TAVIR quantitativ" AppVersion="1.0.0"><kopf schnittstellenversion="1.0" objektart="WVA" beobachtungsjahr="2004">)" +
           stations + "</kopf></quantitative_messdaten>";
}

// The X11 key symbol of the right Ctrl key.
inline constexpr quint32 kRightControlSymbol = 0xffe4;

template <typename List> class ValueListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadReference(reference_));
        list_ = new List(report_, reference_, dialogs_, &host_);
        list_->setAccessibleName(ListName());
        auto* layout = new QVBoxLayout(&host_);
        layout->addWidget(list_);
        list_->Initialize();
        host_.resize(1000, 500);
        host_.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
    }

    virtual QString ListName() const = 0;

    // Replaces the report by one with these stations, every element numbered.
    void LoadReport(const std::string& stations) {
        std::string message;
        report_.Journal().Reset(); // it must not keep elements of the report replaced
        ASSERT_TRUE(LoadXmlResource(data_, ValueReport(stations), 0, message)) << message;
        RenumberIds(data_);
    }
    xmlNode* Station(const char* kennzahl) const {
        return SelectSingleNode(data_.node(), "//messstelle[@kennzahl=$k]", {{"k", kennzahl}});
    }
    int StationId(const char* kennzahl) const {
        return LeadingInteger(GetAttrText(Station(kennzahl), "ID"));
    }
    // An attribute of the first element the path finds; "-" when there is none.
    std::string Stored(const char* xpath, const char* attribute) const {
        const xmlNode* element = SelectSingleNode(data_.node(), xpath);
        return element ? GetAttrText(element, attribute) : std::string("-");
    }
    std::size_t Count(const char* xpath) const { return SelectNodes(data_.node(), xpath).size(); }

    QStringList Headers() const {
        QStringList headers;
        for (int column = 0; column < list_->columnCount(); ++column) {
            headers << list_->horizontalHeaderItem(column)->text();
        }
        return headers;
    }
    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < list_->rowCount(); ++row) {
            texts << list_->CellText(row, column);
        }
        return texts;
    }
    // A click on the column's header, with Ctrl held unless said otherwise.
    void ClickHeader(int column, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QHeaderView* header = list_->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, modifiers,
            QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
    }
    // The right Ctrl key goes down or up, as an X11 keyboard reports it.
    void RightControl(QEvent::Type type) {
        QKeyEvent key(type, Qt::Key_Control,
                      type == QEvent::KeyPress ? Qt::ControlModifier : Qt::NoModifier, 105,
                      kRightControlSymbol, 0);
        QApplication::sendEvent(list_, &key);
    }
    // The items the height editor offers when its list opens by keyboard; the list closes again.
    QStringList OfferedHeights(int row) {
        Open(*list_, row, list_->HeightColumn());
        Key(Qt::Key_Down);
        QComboBox* combo = list_->GetComboEditor(list_->HeightColumn());
        QStringList items;
        for (int item = 0; item < combo->count(); ++item) {
            items << combo->itemText(item);
        }
        EXPECT_EQ(combo->currentText(), list_->CellText(row, list_->HeightColumn()));
        Key(Qt::Key_Escape);
        return items;
    }

    // Pastes the text into the import dialog, which the scripted user confirms with OK.
    void ImportFromClipboard(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        bool shown = false;
        QTimer::singleShot(0, [&shown] {
            auto* dialog = qobject_cast<C_ImportDlg*>(QApplication::activeModalWidget());
            if (!dialog) {
                return;
            }
            shown = true;
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->accessibleName() == QStringLiteral("OK")) {
                    button->click();
                }
            }
            // A refused import must not leave the test waiting.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the import was refused";
                dialog->reject();
            }
        });
        list_->ImportMeasuredValues();
        EXPECT_TRUE(shown) << "no import dialog";
    }

    XmlDocument reference_;
    Report report_;
    XmlDocument& data_ = report_.Document();
    ScriptedDialogs dialogs_;
    QWidget host_;
    List* list_ = nullptr;
};

} // namespace tavir
