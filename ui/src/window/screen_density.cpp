/*
 * Turns a font density into a ratio and applies it to a widget tree, recursing through direct
 * children so that each geometry, relative to its parent, is multiplied once.
 */
#include "window/screen_density.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QWidget>
#include <cmath>

namespace kalorix {

void scaleByWholePixels() {
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

qreal densityRatio(const QWidget* widget) {
    return widget->logicalDpiY() / 96.0;
}

QRect scaled(const QRect& rect, qreal ratio) {
    // The size is the difference of rounded edges, not a rounded width: at 1.25, left 10 and width
    // 10 give edges 13 and 25, so the width is 12.
    const auto edge = [ratio](int at) { return static_cast<int>(std::lround(at * ratio)); };
    const int left = edge(rect.left());
    const int top = edge(rect.top());
    return QRect(left, top, edge(rect.left() + rect.width()) - left,
                 edge(rect.top() + rect.height()) - top);
}

QSize scaled(const QSize& size, qreal ratio) {
    return scaled(QRect(QPoint(0, 0), size), ratio).size();
}

void scaleControls(QWidget* root, qreal ratio) {
    if (ratio == 1) {
        return;
    }
    for (QWidget* control : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setGeometry(scaled(control->geometry(), ratio));
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            button->setIconSize(scaled(button->iconSize(), ratio));
        }
        scaleControls(control, ratio);
    }
    // Only the minimum size: the root's own geometry is the caller's to set.
    root->setMinimumSize(scaled(root->minimumSize(), ratio));
}

} // namespace kalorix
