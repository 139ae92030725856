// The examples that come with the program open in the editor and pass "Prüfen (F9)", and the
// manual names each of them.

#include "WindowFixture.h"

#include "app/Program.h"

#include <QDir>

namespace tavir {
namespace {

QStringList ExampleFiles() {
    return QDir(QStringLiteral(TAVIR_SOURCE_DIR "/examples")).entryList(QDir::Files, QDir::Name);
}

TEST_F(WindowTest, EveryExamplePassesTheCheck) {
    const QStringList examples = ExampleFiles();
    ASSERT_GE(examples.size(), 6);
    for (const QString& name : examples) {
        SCOPED_TRACE(name.toStdString());
        dialogs_.ClearRecords();
        ASSERT_TRUE(window_->OpenReport(QStringLiteral(TAVIR_SOURCE_DIR "/examples/") + name))
            << dialogs_.Messages().join(u'\n').toStdString();
        Press(Qt::Key_F9);
        EXPECT_EQ(dialogs_.Messages(), QStringList{Message(1400)});
    }
}

TEST(Examples, TheManualNamesEveryExample) {
    QFile manual(QStringLiteral(TAVIR_SOURCE_DIR "/resources/help/tavir-quantitativ.htm"));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(manual.readAll());
    for (const QString& name : ExampleFiles()) {
        EXPECT_TRUE(text.contains(QStringLiteral("<code>") + name + QStringLiteral("</code>")))
            << name.toStdString();
    }
}

} // namespace
} // namespace tavir
