#include "boxes/box_sound.h"

namespace kalorix {

void playBoxSound(BoxSound) {}

} // namespace kalorix
