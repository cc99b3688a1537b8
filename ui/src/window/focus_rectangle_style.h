// The focus rectangle on push buttons, in every style the program runs with.
#pragma once

namespace kalorix {

// Gives the application its current style with one addition: a push button that has the
// keyboard focus shows a dotted rectangle inside its edges, as the platform's push buttons do,
// where the style marks the focus in no other way. Fusion draws a focused button exactly as it
// draws the default button, so Enter's target could not be told from the button Tab has reached.
void showFocusRectangles();

} // namespace kalorix
