#include "ui/ListSplitter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSplitterHandle>

namespace tavir {
namespace {

// What one arrow key moves; Page keys move four times as far.
constexpr int kStep = 20;

class KeyboardHandle : public QSplitterHandle {
public:
    KeyboardHandle(Qt::Orientation orientation, C_ListSplitter* splitter)
        : QSplitterHandle(orientation, splitter), m_splitter(splitter) {
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(QStringLiteral("Trennlinie zwischen Messstellen und Listen"));
        setAccessibleDescription(
            QStringLiteral("Pfeiltasten oder Bild-Tasten verschieben die Trennlinie"));
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Up:
            m_splitter->MoveSplit(-kStep);
            break;
        case Qt::Key_Down:
            m_splitter->MoveSplit(kStep);
            break;
        case Qt::Key_PageUp:
            m_splitter->MoveSplit(-4 * kStep);
            break;
        case Qt::Key_PageDown:
            m_splitter->MoveSplit(4 * kStep);
            break;
        default:
            QSplitterHandle::keyPressEvent(event);
            return;
        }
        event->accept();
    }

    // Focused, the handle shows it: a screen reader is not the only one who wants to know.
    void paintEvent(QPaintEvent* event) override {
        QSplitterHandle::paintEvent(event);
        if (hasFocus()) {
            QPainter painter(this);
            painter.fillRect(rect(), palette().color(QPalette::Highlight));
        }
    }

private:
    C_ListSplitter* m_splitter;
};

} // namespace

C_ListSplitter::C_ListSplitter(QWidget* parent) : QSplitter(Qt::Vertical, parent) {
    setChildrenCollapsible(false);
    // A screen reader names the pane that holds both parts too.
    setAccessibleName(QStringLiteral("Messstellen und Listen"));
}

void C_ListSplitter::MoveSplit(int pixels) {
    if (count() < 2) {
        return;
    }
    // Not beyond what the parts need at least.
    moveSplitter(closestLegalPosition(sizes().constFirst() + pixels, 1), 1);
}

QSplitterHandle* C_ListSplitter::createHandle() {
    return new KeyboardHandle(orientation(), this);
}

} // namespace tavir
