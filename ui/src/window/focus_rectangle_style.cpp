#include "window/focus_rectangle_style.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace kalorix {
namespace {

class FocusRectangleStyle : public QProxyStyle {
public:
    explicit FocusRectangleStyle(QStyle* style) : QProxyStyle(style) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element != CE_PushButton) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        // The style draws its own focus rectangles through this proxy, which sees them.
        focusRectangleDrawn_ = false;
        QProxyStyle::drawControl(element, option, painter, widget);
        // Shown once the keyboard has moved the focus, as the styles show their own.
        const State wanted = State_HasFocus | State_KeyboardFocusChange;
        if ((option->state & wanted) == wanted && !focusRectangleDrawn_) {
            drawDottedRectangle(painter, subElementRect(SE_PushButtonFocusRect, option, widget),
                                option->palette.buttonText().color());
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect) {
            focusRectangleDrawn_ = true;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    // Every other pixel of the rectangle's one-pixel outline, as Windows draws a focus rectangle.
    static void drawDottedRectangle(QPainter* painter, const QRect& rect, const QColor& colour) {
        const QBrush dots(colour, Qt::Dense4Pattern);
        painter->save();
        painter->setBrushOrigin(rect.topLeft());
        painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), dots);
        painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), dots);
        painter->fillRect(QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2), dots);
        painter->fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2), dots);
        painter->restore();
    }

    // Painting runs on the one user-interface thread, one control at a time.
    mutable bool focusRectangleDrawn_ = false;
};

} // namespace

void showFocusRectangles() {
    // The style Qt chose, by the platform, the user's -style or QT_STYLE_OVERRIDE, made anew
    // for the proxy to own.
    QApplication::setStyle(
        new FocusRectangleStyle(QStyleFactory::create(QApplication::style()->name())));
}

} // namespace kalorix
