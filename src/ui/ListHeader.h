#pragma once

#include <QHeaderView>

class QFontMetrics;

namespace tavir {

// The column header of the data lists. Where a list asks for it, a long caption is shown on two
// lines, so that the columns of a well's values fit beside each other and the first column (month
// or day) stays in view. The captions themselves stay one line for the model and the
// accessibility tree.
class C_ListHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit C_ListHeader(QWidget* parent = nullptr);

    void SetTwoLineCaptions(bool twoLines);

    // The caption as shown: split at the blank that makes the wider of two lines narrowest, never
    // inside parentheses or before a trailing " *"; unchanged when no split makes it narrower.
    static QString TwoLineCaption(const QString& caption, const QFontMetrics& metrics);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    bool m_twoLines = false;
};

} // namespace tavir
