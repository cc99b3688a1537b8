// The fonts the window asks for by their Windows names, and what stands in for them elsewhere.
#pragma once

namespace kalorix {

// Where "MS Sans Serif" or "Arial" is not installed, a widget given either font is given the same
// font in Liberation Sans instead: it has Arial's metrics, which Windows' own successor of MS Sans
// Serif shares. Named, rather than left to fontconfig's fallback, it does not depend on what the
// machine happens to pick, and Qt finds it at once, whereas a missing name, or one with Qt's
// substitutions, costs a search of all fonts for the closest match (a noticeable part of
// start-up). Where both are installed (Windows) nothing changes.
// Call it with the application made, before the window is; once is enough, more calls do nothing.
void installFontStandIns();

} // namespace kalorix
