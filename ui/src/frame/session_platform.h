// Which of Qt's platforms the program runs on in a Wayland session.
#pragma once

namespace kalorix {

// Before the application object exists: in a Wayland session with an X server (XWayland), the
// program runs on X11, where the desktop frames and places its window as on any X11 desktop and
// Qt needs nothing beyond its X11 platform; without an X server it runs on Wayland itself. A
// platform the user chose in QT_QPA_PLATFORM stands; the program takes no command-line arguments,
// -platform among them.
void chooseSessionPlatform();

} // namespace kalorix
