// The sound a box plays as it opens.
#pragma once

namespace kalorix {

enum class BoxSound { Error, Information };

// On Windows the system's sound for `sound`, as its message boxes play it (MessageBeep). Qt's
// own message boxes and the desktops' dialogs elsewhere play none, and nor does the program.
void playBoxSound(BoxSound sound);

} // namespace kalorix
