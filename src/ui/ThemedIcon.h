#pragma once

#include <QByteArray>
#include <QIcon>

class QAbstractButton;
class QColor;
class QPalette;

namespace tavir {

// The program's small icons (":/icons/NAME.svg") drawn for a palette: the monochrome ink (#333)
// takes the palette's text colour, and every other colour is lightened or darkened until it
// stands out from the window's background by at least kIconContrast, on light and dark palettes.
inline constexpr double kIconContrast = 3.0;

QByteArray ThemedSvg(const QByteArray& svg, const QPalette& palette);
QIcon ThemedIcon(const char* name, const QPalette& palette);
// The contrast ratio of two colours, from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// Gives the button the icon, drawn anew whenever its palette changes.
void SetThemedIcon(QAbstractButton* button, const char* name);

} // namespace tavir
