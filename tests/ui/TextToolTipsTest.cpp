#include "ui/TextToolTips.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QVBoxLayout>

namespace tavir {
namespace {

using namespace Qt::StringLiterals;

// Widest line a tip may show, in pixels.
constexpr int kTipWidth = 300;

// A field watched for tips in a shown window.
class TextToolTipsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&host_);
        field_ = new QLineEdit(&host_);
        layout->addWidget(field_);
        tips_.WatchFieldsBelow(&host_);
        host_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host_));
    }
    void TearDown() override { QToolTip::hideText(); }

    // Rests the mouse on the field; the lines of the tip that shows, as the user reads them.
    QStringList TipLines(const QString& text) {
        field_->setText(text);
        QToolTip::hideText();
        const QPoint position(5, 5);
        QHelpEvent rest(QEvent::ToolTip, position, field_->mapToGlobal(position));
        QApplication::sendEvent(field_, &rest);
        if (!QToolTip::isVisible()) {
            ADD_FAILURE() << "no tip";
            return {};
        }
        return QTextDocumentFragment::fromHtml(QToolTip::text())
            .toPlainText()
            .replace(QChar::Nbsp, u' ')
            .split(u'\n');
    }
    // The label the tip shows in.
    static const QLabel* TipLabel() {
        for (const QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == u"qtooltip_label"_s && widget->isVisible()) {
                return qobject_cast<const QLabel*>(widget);
            }
        }
        ADD_FAILURE() << "no tip label";
        return nullptr;
    }

    QWidget host_;
    QLineEdit* field_ = nullptr;
    C_TextToolTips tips_;
};

// Long texts wrap at the tip's width, between words where there are any; short ones stay on one
// line; nothing of the text is lost.
TEST_F(TextToolTipsTest, LongTextsWrapAtTheTipWidth) {
    const QString sentence = u"Wasserwerk Nord der Stadtwerke, Brunnen im Gewerbegebiet an der "
                             u"alten Landstraße hinter dem Sportplatz, Zugang über den Feldweg"_s;
    const struct {
        const char* name;
        QString text;
        QStringList lines; // empty: wrapped, so more than one line
    } cases[] = {
        {"short", u"Brunnen 1  Süd"_s, {u"Brunnen 1  Süd"_s}},
        {"own lines", u"Zeile eins\nZeile zwei"_s, {u"Zeile eins"_s, u"Zeile zwei"_s}},
        {"sentence", sentence, {}},
        {"one long word", QString(120, u'W'), {}},
    };
    const QFontMetrics metrics(QToolTip::font());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = TipLines(c.text);
        if (!c.lines.isEmpty()) {
            EXPECT_EQ(lines, c.lines);
            continue;
        }
        EXPECT_GT(lines.size(), 1);
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), kTipWidth) << line.toStdString();
        }
        const QString joined = lines.join(u' ');
        if (c.text.contains(u' ')) {
            EXPECT_EQ(joined, c.text) << "breaks only between words";
        } else {
            EXPECT_EQ(lines.join(QString()), c.text);
        }
        const QLabel* label = TipLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->contentsRect().width(), kTipWidth + label->margin() + 2);
    }
}

} // namespace
} // namespace tavir
