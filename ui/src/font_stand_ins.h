// The fonts the window asks for by their Windows names, and what stands in for them elsewhere.
#pragma once

namespace kalorix {

// Where "MS Sans Serif" or "Arial" is not installed, Liberation Sans answers to that name: it has
// Arial's metrics, which Windows' own successor of MS Sans Serif shares. Named, rather than left
// to fontconfig's fallback, it does not depend on what the machine happens to pick, and Qt finds
// it at once instead of searching all fonts for the closest one (a noticeable part of start-up).
// Call it with the application made, before the window is.
void installFontStandIns();

} // namespace kalorix
