#include "boxes/box_frame.h"

namespace kalorix {

void leaveOutTheIcon(QWidget*) {}

} // namespace kalorix
