#pragma once

// The import dialog on a small report, with the user's clicks on its controls and headers.

#include "ui/ImportDlg.h"

#include "../exchange/WorkbookFiles.h"
#include "ScriptedDialogs.h"
#include "WindowFixture.h"

#include "app/Program.h"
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
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>

namespace tavir {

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
        ASSERT_NO_FATAL_FAILURE(LoadReport(kReport));
    }

    void LoadReport(const char* report) {
        std::string message;
        ASSERT_TRUE(LoadXmlResource(data_, report, 0, message)) << message;
        RenumberIds(data_);
    }

    xmlNode* Station(const char* kennzahl) const {
        return SelectSingleNode(data_.node(), "//messstelle[@kennzahl=$k]", {{"k", kennzahl}});
    }

    C_ImportDlg& Open(const QString& text, const char* kennzahl, Liste ziel = Liste::Monatswerte) {
        dialog_ =
            std::make_unique<C_ImportDlg>(text, reference_, Station(kennzahl), ziel, dialogs_);
        dialog_->open();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
        return *dialog_;
    }

    // The dialog on the cells of a file written into the test's folder; false when it refused
    // the file (and is not shown).
    bool OpenFile(const std::string& name, const std::string& bytes, const ZipParts& parts = {},
                  Liste ziel = Liste::Monatswerte) {
        const QString path = folder_.filePath(QString::fromStdString(name));
        if (parts.empty()) {
            std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        } else {
            WriteZip(path.toStdString(), parts);
        }
        return OpenPath(path, ziel);
    }
    // The dialog on the cells of the file, for the station of kind 4130.
    bool OpenPath(const QString& path, Liste ziel = Liste::Monatswerte) {
        dialog_ = std::make_unique<C_ImportDlg>(QString(), reference_, Station("4130793400001"),
                                                ziel, dialogs_);
        if (!dialog_->ReadFile(path)) {
            return false;
        }
        dialog_->open();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
        return true;
    }
    QString Cell(int row, int column) const {
        return Grid()->model()->index(row, column).data().toString();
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
    // The grid, whichever source it shows (its name says which).
    QTableView* Grid() const { return dialog_->findChild<QTableView*>(); }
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

    QTemporaryDir folder_;
    XmlDocument reference_;
    XmlDocument data_;
    ScriptedDialogs dialogs_;
    std::unique_ptr<C_ImportDlg> dialog_;
};

} // namespace tavir
