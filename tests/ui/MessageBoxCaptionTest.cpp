#include "ui/MessageBoxDialogs.h"

#include "app/Program.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace tavir {
namespace {

// The width of the message box the program shows next, read while it is open; then it is closed.
int ShownBoxWidth(const std::function<void()>& show) {
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box";
            return;
        }
        width = box->width();
        box->done(QMessageBox::No);
    });
    show();
    return width;
}

// Every box, even one with a short text, is wide enough for the whole program title in a bold
// caption font beside a window manager's icon and three buttons (each about a line high and a bit
// more wide).
TEST(MessageBoxCaptionTest, BoxesAreWideEnoughForTheWholeCaption) {
    QFont captionFont = QApplication::font("QMdiSubWindowTitleBar");
    captionFont.setBold(true);
    const QFontMetrics caption(captionFont);
    const int needed = caption.horizontalAdvance(ProgramTitle()) + 4 * caption.height();
    C_MessageBoxDialogs dialogs;
    const struct {
        const char* name;
        std::function<void()> show;
    } boxes[] = {
        {"message", [&] { dialogs.ShowMessage(QStringLiteral("Fertig.")); }},
        {"yes/no", [&] { dialogs.AskYesNo(QStringLiteral("Weiter?"), true); }},
        {"yes/no/cancel", [&] { dialogs.AskYesNoCancel(QStringLiteral("Speichern?")); }},
        {"choice", [&] { dialogs.AskChoice(QStringLiteral("Welche?"), {QStringLiteral("A")}); }},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.name);
        EXPECT_GE(ShownBoxWidth(box.show), needed);
    }
}

} // namespace
} // namespace tavir
