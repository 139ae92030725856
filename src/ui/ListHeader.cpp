#include "ui/ListHeader.h"

#include <QFontMetrics>
#include <QStyleOptionHeaderV2>

namespace tavir {

namespace {

// Blanks where a caption may break: not inside a unit in parentheses, not before the mark of a
// required column.
QList<qsizetype> BreakPositions(const QString& caption) {
    QList<qsizetype> positions;
    int depth = 0;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            depth = std::max(0, depth - 1);
        } else if (c == u' ' && depth == 0 && caption.mid(i + 1).trimmed() != u"*") {
            positions.append(i);
        }
    }
    return positions;
}

} // namespace

C_ListHeader::C_ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // As the table's own header: a click on a caption reaches the list.
    setSectionsClickable(true);
}

void C_ListHeader::SetTwoLineCaptions(bool twoLines) {
    m_twoLines = twoLines;
    updateGeometries();
}

QString C_ListHeader::TwoLineCaption(const QString& caption, const QFontMetrics& metrics) {
    QString best = caption;
    int bestWidth = metrics.horizontalAdvance(caption);
    for (const qsizetype at : BreakPositions(caption)) {
        const QString first = caption.left(at);
        const QString second = caption.mid(at + 1);
        const int width =
            std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (width < bestWidth) {
            bestWidth = width;
            best = first + u'\n' + second;
        }
    }
    return best;
}

void C_ListHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    if (!m_twoLines) {
        return;
    }
    option->text = TwoLineCaption(option->text, option->fontMetrics);
    // Eliding would measure both lines as one and cut the caption short.
    if (auto* withElision = qstyleoption_cast<QStyleOptionHeaderV2*>(option)) {
        withElision->textElideMode = Qt::ElideNone;
    }
}

QSize C_ListHeader::sectionSizeFromContents(int logicalIndex) const {
    if (!m_twoLines) {
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    }
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}

} // namespace tavir
