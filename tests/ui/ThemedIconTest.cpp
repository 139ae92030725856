// The small icons on light and dark palettes: monochrome ink in the text colour, colours that
// stand out from the background.

#include "ListsFixture.h"

#include "ui/Jahreswerte.h"
#include "ui/ThemedIcon.h"

#include <QDir>
#include <QRegularExpression>

namespace tavir {
namespace {

using namespace Qt::StringLiterals;

// Given one colour, QPalette works out the other roles from it, the text colour included.
QPalette LightPalette() {
    return QPalette(QColor(u"#efefef"_s));
}

// Window and WindowText are set outright because the tests read exactly these two roles.
QPalette DarkPalette() {
    QPalette palette(QColor(u"#353535"_s));
    palette.setColor(QPalette::Window, QColor(u"#2b2b2b"_s));
    palette.setColor(QPalette::WindowText, QColor(u"#e8e8e8"_s));
    return palette;
}

TEST(ThemedIconTest, EveryColourStandsOutOnLightAndDarkPalettes) {
    // The lookahead leaves out the files whose names begin with tavir.
    const QStringList icons =
        QDir(u":/icons"_s).entryList({u"*.svg"_s}).filter(QRegularExpression(u"^(?!tavir)"_s));
    // An empty or misnamed resource folder would otherwise let the loops pass without checking an
    // icon.
    ASSERT_GE(icons.size(), 9);
    // Matches only quoted hex colours, and the capture leaves the quotes out so that QColor can
    // parse it.
    const QRegularExpression colour(u"\"(#[0-9a-fA-F]{3,6})\""_s);
    for (const QPalette& palette : {LightPalette(), DarkPalette()}) {
        const QColor background = palette.color(QPalette::Window);
        for (const QString& icon : icons) {
            SCOPED_TRACE((icon + u" on "_s + background.name()).toStdString());
            QFile file(u":/icons/"_s + icon);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString themed = QString::fromUtf8(ThemedSvg(file.readAll(), palette));
            int colours = 0;
            for (const QRegularExpressionMatch& match : colour.globalMatch(themed)) {
                ++colours;
                EXPECT_GE(ContrastRatio(QColor(match.captured(1)), background), kIconContrast)
                    << match.captured(1).toStdString();
            }
            // An icon in which no colour was found has not been checked at all, so it counts as a
            // failure.
            EXPECT_GT(colours, 0);
            if (icon == u"sigma.svg"_s || icon == u"magnifier.svg"_s) {
                EXPECT_TRUE(themed.contains(palette.color(QPalette::WindowText).name()));
            }
        }
    }
}

using ThemedIconInWindowTest = ListsTest;

// The sum button of the annual total is drawn anew in the text colour of a dark palette.
TEST_F(ThemedIconInWindowTest, TheSumFollowsTheTextColourOfTheWindow) {
    OpenReport(kTwoStations); // a well: the sum button shows
    QToolButton* sum = nullptr;
    for (auto* button : window_->annualTotals()->findChildren<QToolButton*>()) {
        if (button->accessibleName().startsWith(Message(2004))) {
            sum = button;
        }
    }
    ASSERT_NE(sum, nullptr);
    // Fetches the icon anew on each call, so it sees a redraw after setPalette. Pixels with an
    // alpha of 200 or less are skipped, since blended edges would blur the result. With no opaque
    // pixel it returns 255 and 0, which fails both checks below.
    const auto darkestAndLightest = [&] {
        const QImage image = sum->icon().pixmap(16).toImage();
        int darkest = 255;
        int lightest = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() > 200) {
                    darkest = std::min(darkest, pixel.value());
                    lightest = std::max(lightest, pixel.value());
                }
            }
        }
        return std::pair{darkest, lightest};
    };
    window_->setPalette(LightPalette());
    EXPECT_LT(darkestAndLightest().first, 80);
    window_->setPalette(DarkPalette());
    // The dark palette's text colour #e8e8e8 has the value 232, so ink drawn in it passes 200.
    EXPECT_GT(darkestAndLightest().second, 200);
}

} // namespace
} // namespace tavir
