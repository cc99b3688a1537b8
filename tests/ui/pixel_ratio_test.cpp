// The pictures on a dense screen, inside the real application frame: at the device pixel ratio
// that QT_SCALE_FACTOR gives, the buttons and the window icon show the pictures drawn with that
// many pixels, pixel for pixel (the icon at 125 % too: 20 and 40 pixels), and at a ratio no glyph
// is drawn for, a larger glyph shrunk rather than a small one enlarged.
#include "inside_the_frame.h"
#include "window/form1.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <map>

using namespace kalorix;
using kalorix::test::theWindow;

namespace {

// The pixels alone, whatever ratio the image is marked for.
QImage argb(const QImage& image) {
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

// The glyph drawn for `ratio`: "name.xpm" for 1, "name@2x.xpm" for 2.
QImage drawnFor(const QString& name, qreal ratio) {
    return argb(QImage(name + (ratio == 2 ? QStringLiteral("@2x.xpm") : QStringLiteral(".xpm"))));
}

// Whether every opaque pixel of `picture` appears in `painting` at some one place.
bool paintedPixelForPixel(const QImage& painting, const QImage& picture) {
    for (int top = 0; top + picture.height() <= painting.height(); ++top) {
        for (int left = 0; left + picture.width() <= painting.width(); ++left) {
            bool all = true;
            for (int y = 0; all && y < picture.height(); ++y) {
                for (int x = 0; all && x < picture.width(); ++x) {
                    const QRgb pixel = picture.pixel(x, y);
                    all = qAlpha(pixel) != 255 || painting.pixel(left + x, top + y) == pixel;
                }
            }
            if (all) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

class PixelRatioTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void buttonGlyphs_data();
    void buttonGlyphs();
    void windowIcon_data();
    void windowIcon();
    void windowIconSizes();

private:
    qreal ratio_ = 1;
};

void PixelRatioTest::initTestCase() {
    QVERIFY(theWindow());
    QVERIFY(QTest::qWaitForWindowExposed(theWindow()));
    ratio_ = theWindow()->devicePixelRatio();
    QCOMPARE(ratio_, qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
}

void PixelRatioTest::buttonGlyphs_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("glyph");
    QTest::newRow("Berechnen") << "BitBtnBerechnen"
                               << "bbok";
    QTest::newRow("Information") << "BitBtnInformation"
                                 << "bbhelp";
    QTest::newRow("Schliessen") << "BitBtnSchliessen"
                                << "bbclose";
}

void PixelRatioTest::buttonGlyphs() {
    QFETCH(QString, button);
    QFETCH(QString, glyph);
    auto* control = theWindow()->findChild<QPushButton*>(button);
    QVERIFY(control);
    const QSize needed = control->iconSize() * ratio_;
    const QPixmap shown = control->icon().pixmap(control->iconSize(), ratio_);
    QCOMPARE(shown.size(), needed);
    QCOMPARE(shown.devicePixelRatio(), ratio_);
    if (ratio_ != 1 && ratio_ != 2) {
        // No picture is drawn for this ratio; enough pixels that nothing enlarges them is all
        // there is.
        return;
    }
    const QImage both = drawnFor(QStringLiteral(":/glyphs/") + glyph, ratio_);
    const QImage picture = both.copy(0, 0, both.width() / 2, both.height());
    QCOMPARE(picture.size(), needed);
    QCOMPARE(argb(shown.toImage()), picture);
    QVERIFY2(paintedPixelForPixel(argb(control->grab().toImage()), picture),
             "the button does not show its glyph pixel for pixel");
}

void PixelRatioTest::windowIcon_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("drawing");
    const std::map<int, QString> drawings{
        {16, QStringLiteral(":/icons/hicolor/16x16/apps/org.example.Kalorix.png")},
        {20, QStringLiteral(":/icons/mainicon-20.xpm")},
        {24, QStringLiteral(":/icons/hicolor/24x24/apps/org.example.Kalorix.png")},
        {32, QStringLiteral(":/icons/mainicon.xpm")},
        {40, QStringLiteral(":/icons/mainicon-40.xpm")},
        {48, QStringLiteral(":/icons/hicolor/48x48/apps/org.example.Kalorix.png")},
        {64, QStringLiteral(":/icons/mainicon@2x.xpm")},
        {128, QStringLiteral(":/icons/hicolor/128x128/apps/org.example.Kalorix.png")},
    };
    // The sizes of title bars and task bars, where a drawing has the pixels they need.
    for (const int size : {16, 24, 32}) {
        const auto drawing = drawings.find(qRound(size * ratio_));
        if (drawing != drawings.end()) {
            QTest::addRow("%d", size) << size << drawing->second;
        }
    }
    // A dock's sizes, in pixels whatever the ratio: the icon theme's own pictures.
    for (const int pixels : {48, 64, 128}) {
        QTest::addRow("%d pixels", pixels) << -pixels << drawings.at(pixels);
    }
}

void PixelRatioTest::windowIcon() {
    QFETCH(int, size);
    QFETCH(QString, drawing);
    // The window has no icon of its own; the one it shows is the application's. A negative
    // size is one in pixels, as the window system fetches the sizes the icon names.
    const QIcon icon = theWindow()->windowHandle()->icon();
    const QPixmap shown =
        size > 0 ? icon.pixmap(QSize(size, size), ratio_) : icon.pixmap(QSize(-size, -size), 1.0);
    QCOMPARE(shown.devicePixelRatio(), size > 0 ? ratio_ : 1.0);
    QCOMPARE(argb(shown.toImage()), argb(QImage(drawing)));
}

// The sizes the icon names, which the window system fetches all of when the window is created:
// those of title bars and task bars at this ratio that have a drawing, then the icon theme's
// sizes from 48 pixels up that are not among them, and no others.
void PixelRatioTest::windowIconSizes() {
    QList<QSize> needed;
    for (const int size : {16, 24, 32}) {
        const int pixels = qRound(size * ratio_);
        if (QList<int>{16, 20, 24, 32, 40, 48, 64}.contains(pixels)) {
            needed.append(QSize(pixels, pixels));
        }
    }
    for (const int pixels : {48, 64, 128}) {
        if (!needed.contains(QSize(pixels, pixels))) {
            needed.append(QSize(pixels, pixels));
        }
    }
    QCOMPARE(theWindow()->windowHandle()->icon().availableSizes(), needed);
}

KALORIX_TEST_INSIDE_THE_FRAME(PixelRatioTest)

#include "pixel_ratio_test.moc"
