// The pictures on the window's buttons.
#pragma once

#include <QIcon>
#include <QString>

namespace kalorix {

// The glyph `name` from the resources (":/glyphs/<name>.xpm" and its "@2x" twin for dense
// screens). Each picture holds the normal image on its left half and the disabled one on its
// right half; the left half is the button's icon. A picture is read when a button first needs it.
QIcon glyph(const QString& name);

} // namespace kalorix
