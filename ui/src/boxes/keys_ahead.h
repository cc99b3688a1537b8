// Keys typed right after the key that opens a box belong to the box, as they do where the keys
// wait in the program's queue for whichever window has the focus when they are read.
#pragma once

#include <memory>

class QWidget;

namespace kalorix {

// While it lives, keys that reach another of the program's windows go to `box` instead, in the
// order they were typed, as soon as `box` has the keyboard focus. On X11 a key typed before the
// window manager has given the box the focus goes to the window that had it, which the box
// blocks, and Qt would drop it there; and so would it drop a key it has read already, for that
// window, when the box is made.
class KeysAhead {
public:
    // `box` has its native window already and is not shown yet. Made, it hands out what Qt has
    // read so far, holding the keys back for `box`.
    explicit KeysAhead(QWidget* box);
    ~KeysAhead();
    KeysAhead(const KeysAhead&) = delete;
    KeysAhead& operator=(const KeysAhead&) = delete;

private:
    class Redirector;
    std::unique_ptr<Redirector> redirector_;
};

} // namespace kalorix
