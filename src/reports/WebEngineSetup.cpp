#include "reports/WebEngineSetup.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QString>

#include <algorithm>
#include <array>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tavir {
namespace {

// What the browser component says on its own account: that the superuser runs it without
// sandbox, and, without graphics hardware (offscreen, remote desktops), that it draws in
// software. No news for the user, so standard error keeps to the program's own messages.
constexpr std::array<QStringView, 3> kEngineNotes{
    u"Sandboxing disabled by user.",
    u"WebEngineContext used before QtWebEngineCore::initialize() or OpenGL context creation "
    u"failed.",
    u"No suitable graphics backend found",
};

QtMessageHandler g_passOn = nullptr;

void WithoutEngineNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (std::ranges::find(kEngineNotes, QStringView(message).trimmed()) != kEngineNotes.end()) {
        return;
    }
    if (g_passOn) {
        g_passOn(type, context, message);
    }
}

} // namespace

void PrepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    PrepareWebEngineProcess();
}

void PrepareWebEngineProcess() {
    // The engine's report of its graphics set-up, at length on every start.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext=false"));
    static const bool quietened = [] {
        g_passOn = qInstallMessageHandler(WithoutEngineNotes);
        // The engine's own log (a graphics context it could not get, and the like) only for
        // failures that end it; flags a user set stay.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").append(" --log-level=3").trimmed());
        return true;
    }();
    (void)quietened;
#ifdef Q_OS_UNIX
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
#endif
}

} // namespace tavir
