// The window on a screen of another density, inside the real application frame: with the fonts
// at QT_FONT_DPI, or under Wine the display scaling at KALORIX_WINE_LOGPIXELS, the window is
// 327 x 220 times the ratio to 96 pixels per inch and every control is placed and sized by that
// ratio, all of it in view without a scroll bar, and each control is drawn whole in the window:
// its edges there are those it draws on its own.
#include "inside_the_frame.h"
#include "window/form1.h"
#include "window_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace kalorix;
using kalorix::test::outerGeometry;
using kalorix::test::theWindow;

namespace {

QImage pixelsOf(QWidget* widget) {
    QImage pixels = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

} // namespace

class ScreenDensityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void outerSize();
    void controls_data();
    void controls();
    void drawnWhole_data();
    void drawnWhole();
    void informationIcon();

private:
    qreal ratio_ = 1;
};

void ScreenDensityTest::initTestCase() {
    QVERIFY(theWindow());
    QVERIFY(QTest::qWaitForWindowExposed(theWindow()));
    // The density the test was given: the fonts' on Linux, the Wine prefix's LogPixels on
    // Windows (qt_test_under_wine.sh); else the screen's own, 96 pixels per inch in the tests.
    const int dpi = qMax(qEnvironmentVariableIntValue("QT_FONT_DPI"),
                         qEnvironmentVariableIntValue("KALORIX_WINE_LOGPIXELS"));
    ratio_ = dpi > 0 ? dpi / 96.0 : 1;
}

void ScreenDensityTest::outerSize() {
    TForm1* form = theWindow();
    QTRY_VERIFY(form->isVisible());
    const QSize wanted = QSize(327, 220) * ratio_;
    // The outer size in the pixels of the screen, whatever share of the density Qt scales by.
    const QSize outer = outerGeometry(form).size() * form->devicePixelRatio();
    qInfo() << "ratio" << ratio_ << "device pixel ratio" << form->devicePixelRatio() << "outer"
            << outer;
    QVERIFY2(qAbs(outer.width() - wanted.width()) <= 2 &&
                 qAbs(outer.height() - wanted.height()) <= 2,
             qPrintable(QStringLiteral("the window is %1 x %2, not %3 x %4")
                            .arg(outer.width())
                            .arg(outer.height())
                            .arg(wanted.width())
                            .arg(wanted.height())));
    auto* area = form->findChild<QScrollArea*>(QStringLiteral("clientArea"));
    QVERIFY(area);
    // The scroll bars that the layout's first, smaller size called for go once the window has its
    // size.
    QTRY_VERIFY2(!area->horizontalScrollBar()->isVisible(), "a horizontal scroll bar");
    QTRY_VERIFY2(!area->verticalScrollBar()->isVisible(), "a vertical scroll bar");
    QVERIFY(area->viewport()->rect().contains(QRect(QPoint(0, 0), area->widget()->minimumSize())));
}

void ScreenDensityTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("layout");
    // Where each control stands at 96 pixels per inch, relative to its parent. The labels' width
    // follows their text.
    QTest::newRow("PnlUeberschrift") << "PnlUeberschrift" << QRect(8, 8, 295, 47);
    QTest::newRow("LblEingabe") << "LblEingabe" << QRect(112, 77, 0, 13);
    QTest::newRow("LblAusgabe") << "LblAusgabe" << QRect(112, 132, 0, 13);
    QTest::newRow("RadGrpGradAuswahl") << "RadGrpGradAuswahl" << QRect(8, 77, 89, 97);
    QTest::newRow("RadCelsiusInFahrenheit") << "RadCelsiusInFahrenheit" << QRect(8, 14, 79, 39);
    QTest::newRow("RadFahrenheitInCelsius") << "RadFahrenheitInCelsius" << QRect(8, 53, 79, 39);
    QTest::newRow("EdtEingabe") << "EdtEingabe" << QRect(112, 95, 73, 21);
    QTest::newRow("BitBtnBerechnen") << "BitBtnBerechnen" << QRect(208, 77, 95, 27);
    QTest::newRow("BitBtnInformation") << "BitBtnInformation" << QRect(208, 111, 95, 27);
    QTest::newRow("BitBtnSchliessen") << "BitBtnSchliessen" << QRect(208, 146, 95, 27);
    QTest::newRow("EdtAusgabe") << "EdtAusgabe" << QRect(112, 150, 73, 21);
}

void ScreenDensityTest::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, layout);
    auto* control = theWindow()->findChild<QWidget*>(name);
    QVERIFY(control);
    // In the pixels of the screen, within a pixel of the layout scaled.
    const qreal pixels = theWindow()->devicePixelRatio();
    const QRectF shown(QPointF(control->geometry().topLeft()) * pixels,
                       QSizeF(control->geometry().size()) * pixels);
    const QRectF wanted(QPointF(layout.topLeft()) * ratio_, QSizeF(layout.size()) * ratio_);
    const auto near = [](qreal a, qreal b) { return qAbs(a - b) <= 1.5; };
    QVERIFY2(near(shown.left(), wanted.left()) && near(shown.top(), wanted.top()) &&
                 (layout.width() == 0 || near(shown.width(), wanted.width())) &&
                 near(shown.height(), wanted.height()),
             qPrintable(QStringLiteral("%1 stands at %2,%3 %4 x %5")
                            .arg(name)
                            .arg(shown.left())
                            .arg(shown.top())
                            .arg(shown.width())
                            .arg(shown.height())));
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(button->iconSize() * pixels, QSize(18, 18) * ratio_);
    }
}

void ScreenDensityTest::drawnWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tabs");
    // At start, and again after Tab once round the window, which has repainted each control.
    for (const int tabs : {0, 6}) {
        for (const char* name : {"PnlUeberschrift", "RadGrpGradAuswahl", "EdtEingabe", "EdtAusgabe",
                                 "BitBtnBerechnen", "BitBtnInformation", "BitBtnSchliessen"}) {
            QTest::addRow("%s after %d Tab", name, tabs) << name << tabs;
        }
    }
}

void ScreenDensityTest::drawnWhole() {
    QFETCH(QString, name);
    QFETCH(int, tabs);
    TForm1* form = theWindow();
    auto* control = form->findChild<QWidget*>(name);
    QVERIFY(control);
#if defined(Q_OS_WIN) && QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    // Under Wine the Windows style of these Qt releases draws an edit field's frame in its window
    // otherwise than on its own (at 96 pixels per inch too), so the two cannot be compared.
    if (qobject_cast<QLineEdit*>(control)) {
        QSKIP("this style draws an edit field on its own otherwise than in its window");
    }
#endif
    QTRY_VERIFY(form->RadCelsiusInFahrenheit->hasFocus());
    for (int i = 0; i < tabs; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused, Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() != focused);
    }
    QTRY_VERIFY(form->RadCelsiusInFahrenheit->hasFocus());
    const QImage window = pixelsOf(form);
    const QImage alone = pixelsOf(control);
    const QPoint corner = control->mapTo(form, QPoint(0, 0)) * form->devicePixelRatio();
    QVERIFY(window.rect().contains(QRect(corner, alone.size())));
    // The edges, two pixels of the layout wide, row by row from the bottom, where a control cut
    // short by a pixel loses its edge. Inside them, a dotted focus rectangle follows the
    // pattern of the window's pixels rather than the control's.
    const int band = qRound(2 * form->devicePixelRatio());
    const QRect inside = QRect(QPoint(0, 0), alone.size()).adjusted(band, band, -band, -band);
    for (int y = alone.height() - 1; y >= 0; --y) {
        for (int x = 0; x < alone.width(); ++x) {
            if (!inside.contains(x, y) &&
                window.pixel(corner + QPoint(x, y)) != alone.pixel(x, y)) {
                QFAIL(qPrintable(QStringLiteral("%1 in the window differs from its own drawing "
                                                "at %2,%3 of %4 x %5 pixels: %6 against %7")
                                     .arg(name)
                                     .arg(x)
                                     .arg(y)
                                     .arg(alone.width())
                                     .arg(alone.height())
                                     .arg(window.pixel(corner + QPoint(x, y)), 6, 16)
                                     .arg(alone.pixel(x, y), 6, 16)));
            }
        }
    }
}

// The information message's icon grows with its text: 32 pixels at 96 pixels per inch.
void ScreenDensityTest::informationIcon() {
    QSize shown;
    const bool opened = kalorix::test::whileModal(
        [] { kalorix::test::press(Qt::Key_I, Qt::AltModifier); },
        [&](QWidget* box) {
            if (auto* icon = box->findChild<QLabel*>(QStringLiteral("icon"))) {
                // In the pixels of the screen, as the picture is drawn.
                shown = icon->pixmap().deviceIndependentSize().toSize() * icon->devicePixelRatio();
            }
            box->close();
        });
    QVERIFY(opened);
    QCOMPARE(shown, QSize(32, 32) * ratio_);
}

KALORIX_TEST_INSIDE_THE_FRAME(ScreenDensityTest)

#include "screen_density_test.moc"
