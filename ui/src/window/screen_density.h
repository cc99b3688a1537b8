// The window on screens of other densities: the whole window scaled alike, in whole pixels.
#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace kalorix {

// Has Qt scale windows by whole device pixels only, rounding the screen's scale down (1.25 and
// 1.5 to 1, 2 to 2), and leave the rest of the density to the fonts. Qt's own scaling by a
// fraction places each control's edges at fractions of a device pixel; the control then gets the
// pixels between its rounded edges, one row fewer than its style draws for at 1.25, whose bottom
// edge went missing. Called before the application object exists.
void scaleByWholePixels();

// The ratio of the density `widget`'s fonts are drawn at to the 96 pixels per inch the window's
// layout is made for: 1.25 at 120 pixels per inch, 1 where Qt has scaled by the whole ratio.
qreal densityRatio(const QWidget* widget);

// `rect` scaled by `ratio`, edge by edge, so that controls that meet still meet.
QRect scaled(const QRect& rect, qreal ratio);
QSize scaled(const QSize& size, qreal ratio);

// Scales the place and size of every control below `root`, the minimum sizes and the icons of
// the buttons, by `ratio`.
void scaleControls(QWidget* root, qreal ratio);

} // namespace kalorix
