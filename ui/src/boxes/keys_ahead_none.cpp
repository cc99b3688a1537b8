// Where the system queues the keys for the window that has the focus when they are read (on
// Windows), or the compositor sends them to the box once it has the focus (on Wayland), the box
// gets them without help.
#include "boxes/keys_ahead.h"

namespace kalorix {

class KeysAhead::Redirector {};

KeysAhead::KeysAhead(QWidget*) {}

KeysAhead::~KeysAhead() = default;

} // namespace kalorix
