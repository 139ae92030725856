/*
 * Recolours SVG icons to fit a palette and renders them to pixmaps. ThemedSvg rewrites the quoted
 * colour values in the SVG text, ThemedIcon loads the resource and draws the result in three
 * sizes, and SetThemedIcon attaches an event filter that repeats this on a palette change. The
 * contrast test compares luminances, so it judges brightness and not hue.
 */
#include "ui/ThemedIcon.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QColor>
#include <QEvent>
#include <QFile>
#include <QImageReader>
#include <QPalette>
#include <QPixmap>
#include <QRegularExpression>

#include <cmath>

namespace tavir {
namespace {

// Matched together with its quotes, so only this exact spelling becomes the text colour; "#333333"
// does not.
const QString kInk = QStringLiteral("#333");

// Relative luminance as in WCAG: the sRGB channels are made linear first and then weighted, giving
// 0 for black and 1 for white.
double Luminance(const QColor& colour) {
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The colour moved towards white on a dark background, towards black on a light one, in small
// steps until it stands out enough; its hue stays recognisable.
QColor Contrasting(const QColor& colour, const QColor& background) {
    const QColor target = Luminance(background) < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
    QColor shown = colour;
    // Each step mixes from the original colour, not from the last result: step 5 is a quarter of
    // the way, step 20 the target itself. A colour with enough contrast already is returned
    // unchanged.
    for (int step = 1; step <= 20 && ContrastRatio(shown, background) < kIconContrast; ++step) {
        const double share = step / 20.0;
        shown = QColor::fromRgbF(
            static_cast<float>(colour.redF() + (target.redF() - colour.redF()) * share),
            static_cast<float>(colour.greenF() + (target.greenF() - colour.greenF()) * share),
            static_cast<float>(colour.blueF() + (target.blueF() - colour.blueF()) * share));
    }
    return shown;
}

QPixmap Rendered(const QByteArray& svg, int size) {
    QBuffer buffer;
    buffer.setData(svg);
    QImageReader reader(&buffer, "svg");
    // Scaling in the reader draws the vector image at its final size instead of stretching
    // finished pixels.
    reader.setScaledSize(QSize(size, size));
    return QPixmap::fromImage(reader.read());
}

// Draws the button's icon again when the palette changes, as on a switch to a dark theme.
class IconTheme : public QObject {
public:
    // Only the pointer to the name is kept, so the text must outlive the button, as a string
    // literal does.
    IconTheme(QAbstractButton* button, const char* name) : QObject(button), m_name(name) {
        button->installEventFilter(this);
        Apply(button);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange) {
            Apply(static_cast<QAbstractButton*>(watched));
        }
        return false;
    }

private:
    void Apply(QAbstractButton* button) const {
        button->setIcon(ThemedIcon(m_name, button->palette()));
    }

    const char* m_name;
};

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The 0.05 keeps the divisor above zero; white and black give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QByteArray ThemedSvg(const QByteArray& svg, const QPalette& palette) {
    const QColor background = palette.color(QPalette::Window);
    QString text = QString::fromUtf8(svg);
    text.replace(QStringLiteral("\"") + kInk + QStringLiteral("\""),
                 QStringLiteral("\"%1\"").arg(palette.color(QPalette::WindowText).name()));
    // Group 1 leaves out the quotes, so they are copied with the text between the matches. The
    // text colour put in above is matched here too and passes the same contrast test.
    static const QRegularExpression colours(QStringLiteral("\"(#[0-9a-fA-F]{3,6})\""));
    QString themed;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : colours.globalMatch(text)) {
        themed += text.mid(done, match.capturedStart(1) - done);
        themed += Contrasting(QColor(match.captured(1)), background).name();
        done = match.capturedEnd(1);
    }
    themed += text.mid(done);
    return themed.toUtf8();
}

QIcon ThemedIcon(const char* name, const QPalette& palette) {
    QFile file(QStringLiteral(":/icons/%1.svg").arg(QString::fromLatin1(name)));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray svg = ThemedSvg(file.readAll(), palette);
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        icon.addPixmap(Rendered(svg, size));
    }
    return icon;
}

void SetThemedIcon(QAbstractButton* button, const char* name) {
    new IconTheme(button, name);
}

} // namespace tavir
