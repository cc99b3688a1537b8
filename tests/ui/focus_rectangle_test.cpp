// The focused push button, inside the real application frame and in its style: Tab from the input
// field onto "&Berechnen" draws a focus rectangle inside the button's edges and changes nothing
// else of it, although the button is the default button both before and after.
#include "inside_the_frame.h"
#include "window/form1.h"

#include <QApplication>
#include <QImage>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QTest>

using namespace kalorix;
using kalorix::test::theWindow;

namespace {

QImage pixelsOf(QWidget* control) {
    QImage pixels = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

} // namespace

class FocusRectangleTest : public QObject {
    Q_OBJECT

private slots:
    void tabOntoTheDefaultButton();
};

void FocusRectangleTest::tabOntoTheDefaultButton() {
    TForm1* form = theWindow();
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTRY_VERIFY(form->RadCelsiusInFahrenheit->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(form->EdtEingabe->hasFocus());
    const QImage before = pixelsOf(form->BitBtnBerechnen);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(form->BitBtnBerechnen->hasFocus());
    const QImage after = pixelsOf(form->BitBtnBerechnen);
    QCOMPARE(after.size(), before.size());

    QRect changed;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixel(x, y) != before.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
    qInfo() << "style" << (style ? style->baseStyle() : QApplication::style())->name() << "changed"
            << changed;
    QVERIFY2(!changed.isEmpty(), "the focused button looks as it did without the focus");
    // A rectangle inside the edges: the edges stay as they were, and so does the inside of the
    // rectangle, the glyph and the caption.
    QVERIFY2(changed.left() >= 2 && changed.top() >= 2 && changed.right() < after.width() - 2 &&
                 changed.bottom() < after.height() - 2,
             "the focus changed the button's edges");
    const QRect inside = changed.adjusted(1, 1, -1, -1);
    int onTheOutline = 0;
    for (int y = changed.top(); y <= changed.bottom(); ++y) {
        for (int x = changed.left(); x <= changed.right(); ++x) {
            const bool differs = after.pixel(x, y) != before.pixel(x, y);
            QVERIFY2(!(differs && inside.contains(x, y)),
                     qPrintable(QStringLiteral("the focus changed the pixel %1,%2 inside the "
                                               "rectangle")
                                    .arg(x)
                                    .arg(y)));
            onTheOutline += differs;
        }
    }
    // Dotted or solid, the rectangle runs round all four sides.
    const int outline = 2 * (changed.width() + changed.height()) - 4;
    QVERIFY2(onTheOutline * 3 >= outline,
             qPrintable(QStringLiteral("only %1 of the %2 pixels of the outline changed")
                            .arg(onTheOutline)
                            .arg(outline)));
}

KALORIX_TEST_INSIDE_THE_FRAME(FocusRectangleTest)

#include "focus_rectangle_test.moc"
