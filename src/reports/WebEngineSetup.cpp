#include "reports/WebEngineSetup.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tavir {

void PrepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Without graphics hardware (offscreen, remote desktops) the engine draws in software and
    // says so at length on every start; that is no news for the user.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext=false"));
#ifdef Q_OS_UNIX
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
#endif
}

} // namespace tavir
