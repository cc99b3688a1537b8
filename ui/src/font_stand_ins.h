// The fonts the window asks for by their Windows names, and what stands in for them elsewhere.
#pragma once

namespace kalorix {

// Where "MS Sans Serif" or "Arial" is not installed, Liberation Sans takes their place: it has
// Arial's metrics, which Windows' own successor of MS Sans Serif shares. Asked for by name, it
// does not depend on what fontconfig happens to pick as its fallback.
void installFontStandIns();

} // namespace kalorix
