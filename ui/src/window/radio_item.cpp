/*
 * Overrides the hit test that QAbstractButton consults for mouse presses.
 */
#include "window/radio_item.h"

namespace kalorix {

bool RadioItem::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

} // namespace kalorix
