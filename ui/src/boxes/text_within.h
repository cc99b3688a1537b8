// A text broken into lines for a box of limited width and height.
#pragma once

#include <QString>

class QFont;

namespace kalorix {

// `text` in lines no wider than `width` pixels in `font`: each CR, LF and CR-LF starts a line,
// a line is broken at a space where it can be and inside a run of characters that alone is
// wider.
// When that gives more than `maxLines` lines (at least 3), the first two thirds and the last
// third of what fits are kept with a line holding an ellipsis between them, so that the start
// and the end of the text both stay in view. The lines are joined by line feeds.
QString textWithin(const QString& text, const QFont& font, int width, int maxLines);

} // namespace kalorix
