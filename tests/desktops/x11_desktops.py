"""The X11 desktops that Debian ships, each a window manager on an X server of its own, as its
users run it."""
import os
import re
import shlex

from desktop import XvfbDesktop, eventually


class Openbox(XvfbDesktop):
    name = "openbox"
    commands = ["openbox"]


class KWinX11(XvfbDesktop):
    """KDE Plasma's window manager on X11, with Plasma's own decoration, Breeze."""
    name = "kwin_x11"
    commands = ["kwin_x11"]
    current_desktop = "KDE"

    def configure(self):
        # Plasma's settings name Breeze; written out, so that the test holds whatever KWin
        # falls back to without them.
        self.user_file(".config/kwinrc",
                       "[org.kde.kdecoration2]\nlibrary=org.kde.breeze\ntheme=Breeze\n")
        # As Plasma's session says which Plasma it is: KWin's major version.
        version = re.search(r"(\d+)\.", self.run("kwin_x11", "--version").stdout)
        self.env["KDE_SESSION_VERSION"] = version.group(1) if version else ""
        self.env["KDE_FULL_SESSION"] = "true"
        # Plasma's session starts the daemon of the global shortcuts (KWin's Alt+F4 among them)
        # where no D-Bus service starts it on demand: with KWin 6 on X11.
        daemon = autostart_command("kglobalacceld.desktop")
        if daemon:
            self.spawn(daemon, "kglobalacceld.log")
            if not eventually(lambda: self.has_bus_name("org.kde.kglobalaccel")):
                raise RuntimeError(f"no global shortcuts: {self.log('kglobalacceld.log')}")


def autostart_command(entry):
    """The command of the session's autostart entry `entry`, or None where there is none."""
    try:
        with open(os.path.join("/etc/xdg/autostart", entry)) as text:
            found = re.search(r"^Exec=(.+)$", text.read(), re.MULTILINE)
    except FileNotFoundError:
        return None
    return shlex.split(found.group(1)) if found else None


class Xfwm4(XvfbDesktop):
    """Xfce's window manager; its settings come from xfconfd, which the session bus starts."""
    name = "xfwm4"
    commands = ["xfwm4"]
    current_desktop = "XFCE"


class Metacity(XvfbDesktop):
    name = "metacity"
    commands = ["metacity"]
    current_desktop = "GNOME-Flashback:GNOME"


class Fluxbox(XvfbDesktop):
    """fluxbox with its wallpaper, which Debian's style has fbsetbg set through feh, the
    setter that fluxbox's package recommends."""
    name = "fluxbox"
    commands = ["fluxbox", "feh"]
