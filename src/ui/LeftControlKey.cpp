/*
 * Tells a held left Ctrl from a right Ctrl held alone. An event filter on the application object
 * records the press and release of either side, and the query weighs that record against the
 * modifiers its caller passes. Before WatchControlKeys has run with an application object present,
 * a held Ctrl counts as the left one.
 */
#include "ui/LeftControlKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace tavir {
namespace {

constexpr quint32 kX11RightControl = 0xffe4;    // XK_Control_R
constexpr quint32 kWindowsRightControl = 0x11d; // scan code 0x1d with the extended-key bit

bool IsRightControl(const QKeyEvent& key) {
    return key.nativeVirtualKey() == kX11RightControl ||
           key.nativeScanCode() == kWindowsRightControl;
}

class ControlKeyWatcher : public QObject {
public:
    explicit ControlKeyWatcher(QObject* parent) : QObject(parent) {}

    bool OnlyRightHeld() const { return m_rightHeld && !m_leftHeld; }
    void Forget() { m_leftHeld = m_rightHeld = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (key->key() == Qt::Key_Control && !key->isAutoRepeat()) {
                (IsRightControl(*key) ? m_rightHeld : m_leftHeld) = type == QEvent::KeyPress;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_leftHeld = false;
    bool m_rightHeld = false;
};

// The application owns the watcher and deletes it; the QPointer then turns null instead of
// dangling, and a later WatchControlKeys can install a new one.
QPointer<ControlKeyWatcher> watcher;

} // namespace

void WatchControlKeys() {
    if (!watcher && QCoreApplication::instance()) {
        watcher = new ControlKeyWatcher(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
}

bool IsLeftControlHeld(Qt::KeyboardModifiers modifiers) {
    if (!modifiers.testFlag(Qt::ControlModifier)) {
        // No Ctrl is down: a release the program did not see is forgotten.
        if (watcher) {
            watcher->Forget();
        }
        return false;
    }
    // With both Ctrl keys down OnlyRightHeld is false, so the answer is true.
    return !watcher || !watcher->OnlyRightHeld();
}

} // namespace tavir
