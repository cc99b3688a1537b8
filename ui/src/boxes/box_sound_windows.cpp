#include "boxes/box_sound.h"

#include <windows.h>

namespace kalorix {

void playBoxSound(BoxSound sound) {
    MessageBeep(sound == BoxSound::Error ? MB_ICONHAND : MB_ICONASTERISK);
}

} // namespace kalorix
