#include "ui/ScreenFit.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace tavir {
namespace {

// How long after it is shown a window still belongs to the window manager's placing.
constexpr int kSettlingMs = 1000;

class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QWidget* window) : QObject(window) {
        m_settling.setSingleShot(true);
        m_settling.setInterval(kSettlingMs);
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window manager frames and places the window in steps after it is shown; later the
        // user may put it where they like.
        const QEvent::Type type = event->type();
        if (type == QEvent::Show) {
            m_settling.start();
        }
        if ((type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) &&
            m_settling.isActive()) {
            KeepOnScreen(static_cast<QWidget*>(watched));
        }
        return false;
    }

private:
    QTimer m_settling;
};

} // namespace

void KeepOnScreen(QWidget* window) {
    if (!window->screen() || window->isMaximized() || window->isFullScreen()) {
        return;
    }
    const QRect room = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QSize frameExtra = frame.size() - window->size();
    const QSize fitting =
        window->size().boundedTo(room.size() - frameExtra).expandedTo(window->minimumSize());
    if (fitting != window->size()) {
        window->resize(fitting);
    }
    const QSize frameSize = fitting + frameExtra;
    const int left = std::clamp(frame.left(), room.left(),
                                std::max(room.left(), room.right() + 1 - frameSize.width()));
    const int top = std::clamp(frame.top(), room.top(),
                               std::max(room.top(), room.bottom() + 1 - frameSize.height()));
    if (left != frame.left() || top != frame.top()) {
        window->move(left, top); // a top-level window moves by its frame
    }
}

void KeepOnScreenWhenShown(QWidget* window) {
    new ScreenKeeper(window);
}

} // namespace tavir
