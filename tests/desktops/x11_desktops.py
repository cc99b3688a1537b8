"""The X11 desktops that Debian ships, each a window manager on an X server of its own, as its
users run it."""
import os

from desktop import XvfbDesktop


class Openbox(XvfbDesktop):
    name = "openbox"
    commands = ["openbox"]
    window_manager = ["openbox"]


class KWinX11(XvfbDesktop):
    """KDE Plasma's window manager on X11, with Plasma's own decoration, Breeze."""
    name = "kwin_x11"
    commands = ["kwin_x11"]
    window_manager = ["kwin_x11"]
    current_desktop = "KDE"

    def configure(self):
        # Plasma's settings name Breeze; written out, so that the test holds whatever KWin
        # falls back to without them.
        config = self.env["XDG_CONFIG_HOME"]
        with open(os.path.join(config, "kwinrc"), "w") as text:
            text.write("[org.kde.kdecoration2]\nlibrary=org.kde.breeze\ntheme=Breeze\n")
        self.own(os.path.join(config, "kwinrc"))
        self.env["KDE_SESSION_VERSION"] = "5"
        self.env["KDE_FULL_SESSION"] = "true"


class Xfwm4(XvfbDesktop):
    """Xfce's window manager; its settings come from xfconfd, which the session bus starts."""
    name = "xfwm4"
    commands = ["xfwm4"]
    window_manager = ["xfwm4"]
    current_desktop = "XFCE"


class Metacity(XvfbDesktop):
    name = "metacity"
    commands = ["metacity"]
    window_manager = ["metacity"]
    current_desktop = "GNOME-Flashback:GNOME"


class Fluxbox(XvfbDesktop):
    name = "fluxbox"
    commands = ["fluxbox"]
    window_manager = ["fluxbox"]

    def configure(self):
        # No wallpaper: Debian's style sets one through ImageMagick's `display`, which fails on
        # this X server and says so in a window of its own that would take the focus.
        folder = self.user_folder("home", ".fluxbox")
        with open(os.path.join(folder, "overlay"), "w") as text:
            text.write("background: none\n")
        self.own(os.path.join(folder, "overlay"))
