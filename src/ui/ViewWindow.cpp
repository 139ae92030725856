#include "ui/ViewWindow.h"

#include "app/ProgramModules.h"
#include "ui/UserDialogs.h"
#include "ui/WaitCursor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>

// The framework's own getter and setter of the shared graphics context, exported by Qt GUI
// without a public declaration; the application object uses them at its start.
QOpenGLContext* qt_gl_global_share_context();
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace tavir {

void PrepareViewGraphics() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (!qt_gl_global_share_context()) {
        // Lives as long as the process, as the framework's own would.
        qt_gl_set_global_share_context(new QOpenGLContext);
    }
}

void ShowViewWindow(XmlDocument& data, const XmlDocument& reference, UserDialogs& dialogs,
                    QWidget* mainWindow, const QString& fileName) {
    QString failure;
    const ViewModule* view = [&] {
        WaitCursor wait;
        // A context that cannot be created (no graphics) is shared all the same, as the
        // application object does, and the engine draws without.
        if (QOpenGLContext* shared = qt_gl_global_share_context(); shared && !shared->isValid()) {
            shared->setFormat(QSurfaceFormat::defaultFormat());
            // Made before there were screens.
            shared->setScreen(QGuiApplication::primaryScreen());
            shared->create();
        }
        return LoadViewModule(failure);
    }();
    if (!view) {
        dialogs.ShowMessage(failure);
        return;
    }
    view->showView(data, reference, dialogs, mainWindow, fileName);
}

} // namespace tavir
