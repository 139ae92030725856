#include "ui/TextToolTips.h"

#include "ui/EditListCtrl.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>

namespace tavir {
namespace {

// Widest line of a tip, in pixels.
constexpr int kMaxTipWidth = 300;

// The text with a line break wherever a line would pass the tip's width: between words, inside
// a word only when it is wider alone. The tip itself cannot wrap, since plain text becomes markup
// with non-breaking blanks.
QString WrapToTipWidth(const QString& text) {
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, QToolTip::font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(kMaxTipWidth);
            QString shown = paragraph.mid(line.textStart(), line.textLength());
            // The blank at a break would widen the line for nothing.
            while (!shown.isEmpty() && shown.back().isSpace()) {
                shown.chop(1);
            }
            lines << shown;
        }
        layout.endLayout();
    }
    return lines.join(u'\n');
}

} // namespace

// A field's text, or a list cell's outside the first column.
QString C_TextToolTips::TextAt(QObject* watched, const QPoint& position) {
    if (const auto* edit = qobject_cast<QLineEdit*>(watched)) {
        return edit->text();
    }
    if (const auto* combo = qobject_cast<QComboBox*>(watched)) {
        return combo->currentText();
    }
    if (const auto* list = qobject_cast<C_EditListCtrl*>(watched->parent())) {
        const QModelIndex cell = list->indexAt(position);
        return cell.isValid() && cell.column() > 0 ? list->CellText(cell.row(), cell.column())
                                                   : QString();
    }
    return {};
}

void C_TextToolTips::WatchFieldsBelow(QWidget* root) {
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        edit->installEventFilter(this);
    }
    for (QComboBox* combo : root->findChildren<QComboBox*>()) {
        combo->installEventFilter(this);
    }
    for (C_EditListCtrl* list : root->findChildren<C_EditListCtrl*>()) {
        list->viewport()->installEventFilter(this);
    }
}

bool C_TextToolTips::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QObject::eventFilter(watched, event);
    }
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = TextAt(watched, help->pos());
    if (text.trimmed().isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(WrapToTipWidth(text)),
                           static_cast<QWidget*>(watched));
    }
    return true;
}

} // namespace tavir
