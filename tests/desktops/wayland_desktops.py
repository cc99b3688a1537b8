"""The Wayland desktops that Debian ships, each started headless as its users run it: GNOME Shell,
its compositor mutter alone, KDE Plasma's KWin, all three with XWayland, where the program runs as
an X11 client; sway without an X server, where it runs on Wayland itself."""
import contextlib
import glob
import json
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import time
import zlib

from desktop import PATIENCE, SCREEN, Desktop, Window, X11Session, eventually

# -- a D-Bus caller -------------------------------------------------------------------------------
# The desktops take their own keys and pictures through D-Bus services that want a caller that
# stays connected: mutter's remote desktop session lives only as long as the connection that
# made it. The harness needs method calls only, so the wire format is written out here.

_ALIGNMENT = {"y": 1, "b": 4, "n": 2, "q": 2, "i": 4, "u": 4, "x": 8, "t": 8, "d": 8, "s": 4,
              "o": 4, "g": 1, "h": 4, "a": 4, "(": 8, "{": 8, "v": 1}
_FIXED = {"y": "B", "b": "I", "n": "h", "q": "H", "i": "i", "u": "I", "x": "q", "t": "Q",
          "d": "d", "h": "I"}


def _align(offset, boundary):
    return (offset + boundary - 1) // boundary * boundary


def _end_of_type(signature, start):
    """Where the one complete type that begins at `start` in `signature` ends."""
    if signature[start] == "a":
        return _end_of_type(signature, start + 1)
    if signature[start] in "({":
        end = start + 1
        while signature[end] not in ")}":
            end = _end_of_type(signature, end)
        return end + 1
    return start + 1


def _types(signature):
    start = 0
    while start < len(signature):
        end = _end_of_type(signature, start)
        yield signature[start:end]
        start = end


def _write(data, kind, value):
    data += b"\0" * (_align(len(data), _ALIGNMENT[kind[0]]) - len(data))
    code = kind[0]
    if code in _FIXED:
        data += struct.pack("<" + _FIXED[code], value)
    elif code in "so":
        encoded = value.encode()
        data += struct.pack("<I", len(encoded)) + encoded + b"\0"
    elif code == "g":
        data += struct.pack("<B", len(value)) + value.encode() + b"\0"
    elif code == "v":
        _write(data, "g", value[0])
        _write(data, value[0], value[1])
    elif code == "a":
        length_at = len(data)
        data += b"\0\0\0\0"
        data += b"\0" * (_align(len(data), _ALIGNMENT[kind[1]]) - len(data))
        start = len(data)
        for item in (value.items() if kind[1] == "{" else value):
            _write(data, kind[1:], item)
        struct.pack_into("<I", data, length_at, len(data) - start)
    else:
        for member, item in zip(_types(kind[1:-1]), value):
            _write(data, member, item)


def _read(data, offset, kind):
    """The value of type `kind` at `offset` in `data`, and the offset after it."""
    code = kind[0]
    offset = _align(offset, _ALIGNMENT[code])
    if code in _FIXED:
        value, = struct.unpack_from("<" + _FIXED[code], data, offset)
        return (bool(value) if code == "b" else value), offset + struct.calcsize(_FIXED[code])
    if code in "so":
        length, = struct.unpack_from("<I", data, offset)
        return data[offset + 4:offset + 4 + length].decode(), offset + 5 + length
    if code == "g":
        length = data[offset]
        return data[offset + 1:offset + 1 + length].decode(), offset + 2 + length
    if code == "v":
        signature, offset = _read(data, offset, "g")
        return _read(data, offset, signature)
    if code == "a":
        length, = struct.unpack_from("<I", data, offset)
        offset = _align(offset + 4, _ALIGNMENT[kind[1]])
        end, items = offset + length, []
        while offset < end:
            item, offset = _read(data, offset, kind[1:])
            items.append(item)
        return (dict(items) if kind[1] == "{" else items), offset
    items = []
    for member in _types(kind[1:-1]):
        item, offset = _read(data, offset, member)
        items.append(item)
    return tuple(items), offset


class Bus:
    """A connection to a D-Bus message bus that calls methods and waits for their answers."""

    def __init__(self, address):
        where = dict(part.split("=", 1) for part in address.split(":", 1)[1].split(","))
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.settimeout(30)
        self.socket.connect(where["path"] if "path" in where else "\0" + where["abstract"])
        self.socket.sendall(b"\0AUTH EXTERNAL " + str(os.getuid()).encode().hex().encode() +
                            b"\r\n")
        if not self._line().startswith(b"OK"):
            raise RuntimeError(f"the bus at {address} refused the connection")
        self.socket.sendall(b"NEGOTIATE_UNIX_FD\r\n")
        self._line()
        self.socket.sendall(b"BEGIN\r\n")
        self.buffer = b""
        self.serial = 0
        self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "Hello")

    def _line(self):
        line = b""
        while not line.endswith(b"\r\n"):
            line += self.socket.recv(1)
        return line

    def call(self, destination, path, interface, member, signature="", *arguments, fds=()):
        """Calls method `member`; its answer's values as a tuple. `fds` go along as the
        arguments of type "h" name them, by index."""
        self.serial += 1
        body = bytearray()
        for kind, value in zip(_types(signature), arguments):
            _write(body, kind, value)
        fields = [(1, ("o", path)), (2, ("s", interface)), (3, ("s", member)),
                  (6, ("s", destination))]
        if signature:
            fields.append((8, ("g", signature)))
        if fds:
            fields.append((9, ("u", len(fds))))
        message = bytearray(struct.pack("<cBBBII", b"l", 1, 0, 1, len(body), self.serial))
        _write(message, "a(yv)", fields)
        message += b"\0" * (_align(len(message), 8) - len(message)) + body
        if fds:
            self.socket.sendmsg([bytes(message)], [(socket.SOL_SOCKET, socket.SCM_RIGHTS,
                                                    struct.pack(f"{len(fds)}i", *fds))])
        else:
            self.socket.sendall(message)
        while True:
            kind, fields, body = self._message()
            # Signals and the answers to nothing asked are passed over.
            if kind not in (2, 3) or fields.get(5) != self.serial:
                continue
            values, offset = [], 0
            for value_type in _types(fields.get(8, "")):
                value, offset = _read(body, offset, value_type)
                values.append(value)
            if kind == 3:
                raise RuntimeError(f"{interface}.{member}: {fields.get(4)} {values}")
            return tuple(values)

    def _take(self, size):
        while len(self.buffer) < size:
            data = self.socket.recv(65536)
            if not data:
                raise RuntimeError("the bus closed the connection")
            self.buffer += data
        taken, self.buffer = self.buffer[:size], self.buffer[size:]
        return taken

    def _message(self):
        start = self._take(16)
        body_length, fields_length = struct.unpack_from("<I4xI", start, 4)
        body_at = _align(16 + fields_length, 8)
        data = start + self._take(body_at - 16 + body_length)
        fields, _ = _read(data, 12, "a(yv)")
        return start[1], dict(fields), data[body_at:]

    def close(self):
        self.socket.close()


# X keysyms of the keys that the desktops are given through their own services.
KEYSYMS = {"alt": 0xFFE9, "ctrl": 0xFFE3, "shift": 0xFFE1, "super": 0xFFEB, "Escape": 0xFF1B,
           "F4": 0xFFC1}


def keysyms(keys):
    """The keysyms of an xdotool key combination such as "alt+F4", modifiers first."""
    return [KEYSYMS[key] for key in keys.split("+")]


def write_png(path, width, height, rows):
    """A PNG file of 8-bit RGB `rows` (bytes of width * 3 each)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as picture:
        picture.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(
            ">IIBBBBB", width, height, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(raw)) +
            chunk(b"IEND", b""))


# -- what the Wayland sessions share ------------------------------------------------------------

class WaylandSession(Desktop):
    """A compositor as the desktop's user, with the runtime folder and session bus of its own."""

    def as_user(self):
        # The compositors and their clients keep buffers and keymaps in POSIX shared memory,
        # /dev/shm; where that is not open to every user (a chroot that leaves it to the device
        # file system), each runs with a /dev/shm of its own, in a mount namespace of its own:
        # the memory goes to the other side as a file descriptor, never by its name.
        prefix = super().as_user()
        if not prefix or os.stat("/dev/shm").st_mode & 0o1777 == 0o1777:
            return prefix
        return ["unshare", "--mount", "--propagation", "unchanged", "sh", "-c",
                'mount --make-rprivate /dev && mount -t tmpfs -o mode=1777 tmpfs /dev/shm && '
                'exec "$0" "$@"'] + prefix

    def start_session_bus(self):
        # The harness, as root, calls the desktop's services on the bus of the desktop's user,
        # which lets in its own user alone unless told.
        if not self.user:
            return super().start_session_bus()
        config = os.path.join(self.work, "session-bus.conf")
        with open(config, "w") as text:
            text.write('<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration '
                       '1.0//EN" "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">\n'
                       "<busconfig><include>/usr/share/dbus-1/session.conf</include>"
                       '<policy context="default"><allow user="root"/></policy></busconfig>\n')
        os.chmod(config, 0o644)
        address, pid = self.run("dbus-daemon", f"--config-file={config}", "--fork",
                                "--print-address=1", "--print-pid=1").stdout.split()
        self.env["DBUS_SESSION_BUS_ADDRESS"], self.bus = address, int(pid)

    def session_environment(self, work):
        self.base_environment(work)
        self.start_session_bus()
        self.env["XDG_SESSION_TYPE"] = "wayland"
        # Where XWayland puts its sockets; the first X server of the machine would make it.
        if os.getuid() == 0 and not os.path.isdir("/tmp/.X11-unix"):
            os.makedirs("/tmp/.X11-unix", exist_ok=True)
            os.chmod("/tmp/.X11-unix", 0o1777)

    def wayland_socket(self, process, log, name=r"wayland-\d+"):
        """Waits for the compositor's Wayland socket `name` (a pattern) in the runtime folder
        and names it in the session's environment."""
        runtime = self.env["XDG_RUNTIME_DIR"]
        found = eventually(lambda: process.poll() is not None or next(
            (entry for entry in os.listdir(runtime) if re.fullmatch(name, entry)), None))
        if not isinstance(found, str):
            raise RuntimeError(f"{self.name} made no Wayland socket: {self.log(log)[-3000:]}")
        self.env["WAYLAND_DISPLAY"] = found

    def program_pids(self):
        return {process.pid for process in self.programs}

    def picture_by_user(self, command, path):
        """Runs `command` (with "{}" for the file) as the desktop's user, who may not write
        where `path` is, and moves its picture to `path`."""
        folder = self.user_folder("pictures")
        taken = os.path.join(folder, "screen.png")
        self.run(*[part.replace("{}", taken) for part in command], check=False)
        if os.path.exists(taken):
            shutil.move(taken, path)


class XWaylandSession(WaylandSession, X11Session):
    """A Wayland desktop whose XWayland the program runs on: its windows, keys, close request and
    clipboard go through X, as on any X11 desktop; the desktop's own keys do not, since XWayland
    hands keys to its clients and not to the compositor."""

    def x_server_from(self, environment):
        """DISPLAY and XAUTHORITY as the compositor hands them to its programs."""
        for name in ("DISPLAY", "XAUTHORITY"):
            if environment.get(name):
                self.env[name] = environment[name]
        if "DISPLAY" not in self.env:
            raise RuntimeError(f"{self.name} started no XWayland")

    def let_in_root(self):
        """Lets the harness, as root, into an X server that lets in only the desktop's user, the
        local user who started it, and asks for no authority."""
        if self.user:
            self.run(sys.executable, "-c", """
from Xlib import X, display
screen = display.Display()
screen.change_hosts(X.HostInsert, X.FamilyServerInterpreted, b"localuser\\0root")
screen.sync()
""")

    def wait_managed(self, process, log):
        if not eventually(lambda: process.poll() is not None or self.managed()) or \
                process.poll() is not None:
            raise RuntimeError(f"{self.name} manages no X windows: {self.log(log)[-3000:]}")

    @contextlib.contextmanager
    def held(self):
        """The compositor stopped for the time of the block, as a busy one is held up: it is the
        X window manager too, and frames and maps an X window only after. Its XWayland goes on
        serving the X clients meanwhile."""
        os.kill(self.compositor.pid, signal.SIGSTOP)
        try:
            yield
        finally:
            os.kill(self.compositor.pid, signal.SIGCONT)

    def stop(self):
        for attribute in ("remote", "caller"):
            if getattr(self, attribute, None):
                getattr(self, attribute).close()
                setattr(self, attribute, None)
        super().stop()


def session_program(desktop, what):
    """A script for the compositor to start as its session's program: it writes the environment
    it was given to a file and waits. Returns the script and a function that reads the file."""
    folder = desktop.user_folder(what)
    seen = os.path.join(folder, "environment")
    script = os.path.join(folder, "start")
    with open(script, "w") as text:
        text.write(f"#!/bin/sh\nenv -0 > {seen}.part && mv {seen}.part {seen}\n"
                   "exec sleep 2147483647\n")
    os.chmod(script, 0o755)

    def environment():
        try:
            with open(seen) as text:
                return dict(entry.split("=", 1) for entry in text.read().split("\0")
                            if "=" in entry)
        except FileNotFoundError:
            return None
    return script, environment


# -- GNOME ---------------------------------------------------------------------------------------

class Mutter(XWaylandSession):
    """GNOME's compositor alone, without the shell."""
    name = "mutter"
    commands = ["mutter", "Xwayland", "xdotool", "xprop", "xwininfo", "xclip"]
    executable = "mutter"

    def compositor_command(self):
        return [self.executable, "--wayland", "--headless", "--virtual-monitor",
                                  f"{SCREEN[0]}x{SCREEN[1]}", "--wayland-display",
                                  f"{self.name}-kalorix"]

    def start(self, work):
        self.session_environment(work)
        self.prepare()
        self.compositor = process = self.spawn(self.compositor_command(), "compositor.log")
        self.wayland_socket(process, "compositor.log", f"{self.name}-kalorix")
        # mutter names its X display in its log and keeps the X authority file in the runtime
        # folder; GNOME Shell starts no program of the session to hand them to.
        found = eventually(lambda: process.poll() is not None or re.search(
            r"Using public X11 display (:\d+)", self.log("compositor.log")))
        if not isinstance(found, re.Match):
            raise RuntimeError(f"{self.name} started no XWayland: "
                               f"{self.log('compositor.log')[-3000:]}")
        authority = glob.glob(os.path.join(self.env["XDG_RUNTIME_DIR"], ".mutter-Xwaylandauth.*"))
        self.x_server_from({"DISPLAY": found.group(1),
                            "XAUTHORITY": authority[0] if authority else ""})
        self.wait_managed(process, "compositor.log")
        self.caller = Bus(self.env["DBUS_SESSION_BUS_ADDRESS"])
        if not eventually(lambda: process.poll() is not None or
                          self.has_bus_name("org.gnome.Mutter.RemoteDesktop")) or \
                process.poll() is not None:
            raise RuntimeError(f"{self.name} offers no remote desktop: "
                               f"{self.log('compositor.log')[-3000:]}")
        self.ready()

    def prepare(self):
        """What the session needs before the compositor starts; nothing for mutter alone."""

    def ready(self):
        """What the desktop does after it manages windows; nothing for mutter alone."""

    def remote_desktop(self):
        """mutter's remote desktop session, whose keys go through mutter as a keyboard's do."""
        if getattr(self, "remote", None) is None:
            bus = Bus(self.env["DBUS_SESSION_BUS_ADDRESS"])
            path, = bus.call("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                             "org.gnome.Mutter.RemoteDesktop", "CreateSession")
            bus.call("org.gnome.Mutter.RemoteDesktop", path,
                     "org.gnome.Mutter.RemoteDesktop.Session", "Start")
            self.remote, self.remote_path = bus, path
        return self.remote

    def compositor_key(self, keys):
        """Key combination `keys` through mutter's own input, pressed and released."""
        bus = self.remote_desktop()
        syms = keysyms(keys)
        for sym, pressed in [(sym, True) for sym in syms] + [(sym, False)
                                                              for sym in reversed(syms)]:
            bus.call("org.gnome.Mutter.RemoteDesktop", self.remote_path,
                     "org.gnome.Mutter.RemoteDesktop.Session", "NotifyKeyboardKeysym", "ub",
                     sym, pressed)

    def desktop_key(self, keys):
        # mutter's key bindings see the keys of its own input only, not those typed into XWayland.
        if not eventually(self.ready_for_keys):
            raise RuntimeError(f"no window of the program has the focus for {keys!r}")
        self.compositor_key(keys)


class GnomeShell(Mutter):
    """GNOME Shell as GNOME's users have it, with its top bar and overview."""
    name = "gnome_shell"
    commands = ["gnome-shell", "Xwayland", "xdotool", "xprop", "xwininfo", "xclip"]
    executable = "gnome-shell"

    def prepare(self):
        self.env["XDG_CURRENT_DESKTOP"] = "GNOME"
        self.env["XDG_SESSION_DESKTOP"] = "gnome"
        # GNOME Shell asks the system bus for the machine's services (logins, accounts, power);
        # a bus of its own stands in for it, where none is running.
        done = self.run("dbus-daemon", "--session", "--fork", "--print-address=1",
                        "--print-pid=1")
        address, pid = done.stdout.split()
        self.env["DBUS_SYSTEM_BUS_ADDRESS"], self.system_bus = address, int(pid)

    def ready(self):
        if not eventually(lambda: "GNOME Shell started" in self.log("compositor.log")):
            raise RuntimeError(f"GNOME Shell did not start: {self.log('compositor.log')[-3000:]}")
        # GNOME Shell starts in its overview, where a window of a program started from a script
        # is shown but not made active: the user leaves the overview first. A key that comes
        # while the shell is still opening the overview is lost: then Escape again.
        deadline = time.monotonic() + PATIENCE
        while self.overview() is not False:
            if time.monotonic() > deadline:
                raise RuntimeError("GNOME Shell stays in its overview")
            self.compositor_key("Escape")
            eventually(lambda: self.overview() is False, patience=3)

    def overview(self):
        """Whether GNOME Shell shows its overview, or None where it does not say."""
        try:
            value, = self.caller.call("org.gnome.Shell", "/org/gnome/Shell",
                                      "org.freedesktop.DBus.Properties", "Get", "ss",
                                      "org.gnome.Shell", "OverviewActive")
        except RuntimeError:
            return None
        return value

    def screenshot(self, path):
        self.picture_by_user(["gnome-screenshot", "-f", "{}"], path)

    def stop(self):
        super().stop()
        if getattr(self, "system_bus", None):
            try:
                os.kill(self.system_bus, signal.SIGTERM)
            except ProcessLookupError:
                pass
            self.system_bus = None


# -- KDE Plasma ----------------------------------------------------------------------------------

class KWinWayland(XWaylandSession):
    """KDE Plasma's compositor, with XWayland and Plasma's decoration, Breeze."""
    name = "kwin_wayland"
    commands = ["kwin_wayland", "Xwayland", "xdotool", "xprop", "xwininfo", "xclip"]

    def start(self, work):
        self.session_environment(work)
        # Plasma's settings name Breeze; written out, so that the test holds whatever KWin falls
        # back to without them.
        self.user_file(".config/kwinrc",
                       "[org.kde.kdecoration2]\nlibrary=org.kde.breeze\ntheme=Breeze\n")
        version = re.search(r"(\d+)\.\d+", subprocess.run(
            [self.kwin(), "--version"], capture_output=True, text=True,
            env=self.env).stdout or "")
        self.env.update(XDG_CURRENT_DESKTOP="KDE", KWIN_SCREENSHOT_NO_PERMISSION_CHECKS="1")
        script, environment = session_program(self, "session")
        self.compositor = process = self.spawn([self.kwin(), "--virtual", "--xwayland", "--width", str(SCREEN[0]),
                              "--height", str(SCREEN[1]), "--socket", "kwin-kalorix",
                              "--no-lockscreen", "--exit-with-session", script],
                             "compositor.log")
        # What a Plasma session tells its programs besides; KWin 6 itself ends at start with a
        # segmentation fault when given both without the rest of Plasma.
        self.env.update(KDE_FULL_SESSION="true",
                        KDE_SESSION_VERSION=version.group(1) if version else "5")
        self.wayland_socket(process, "compositor.log", "kwin-kalorix")
        # KWin starts the session's program once XWayland serves.
        given = eventually(lambda: process.poll() is not None or environment())
        if not isinstance(given, dict):
            raise RuntimeError(f"KWin started no session: {self.log('compositor.log')[-3000:]}")
        self.x_server_from(given)
        if not self.env.get("XAUTHORITY"):
            self.let_in_root()
        self.wait_managed(process, "compositor.log")
        self.caller = Bus(self.env["DBUS_SESSION_BUS_ADDRESS"])
        if not eventually(lambda: process.poll() is not None or self.shortcut_ready()) or \
                process.poll() is not None:
            raise RuntimeError(f"KWin offers no global shortcuts: "
                               f"{self.log('compositor.log')[-3000:]}")

    def kwin(self):
        """KWin's executable. Debian's carries the capability to raise its own resource limits,
        which a container may refuse to grant ("Operation not permitted"); a copy has none and
        runs without it."""
        copy = os.path.join(self.work, "kwin_wayland")
        if not os.path.exists(copy):
            shutil.copy(shutil.which("kwin_wayland"), copy)
            os.chmod(copy, 0o755)
        return copy

    def shortcut_ready(self):
        try:
            names, = self.caller.call("org.kde.kglobalaccel", "/component/kwin",
                                      "org.kde.kglobalaccel.Component", "shortcutNames")
        except RuntimeError:
            return False
        return "Window Close" in names

    def desktop_key(self, keys):
        # KWin's shortcuts see the keys of its own input only, not those typed into XWayland; the
        # shortcut that a key combination stands for is pressed through KWin's shortcut service.
        shortcut = {"alt+F4": "Window Close"}[keys]
        if not eventually(self.ready_for_keys):
            raise RuntimeError(f"no window of the program has the focus for {keys!r}")
        self.caller.call("org.kde.kglobalaccel", "/component/kwin",
                         "org.kde.kglobalaccel.Component", "invokeShortcut", "s", shortcut)

    def screenshot(self, path):
        read_end, write_end = os.pipe()
        try:
            found, = self.caller.call("org.kde.KWin", "/org/kde/KWin/ScreenShot2",
                                      "org.kde.KWin.ScreenShot2", "CaptureWorkspace", "a{sv}h",
                                      {}, 0, fds=(write_end,))
            os.close(write_end)
            write_end = None
            data = b""
            while chunk := os.read(read_end, 1 << 20):
                data += chunk
        except RuntimeError:
            # KWin's screenshots need its OpenGL compositing, which KWin 6 has no headless
            # renderer for: the X server's picture shows the program's windows all the same.
            super().screenshot(path)
            return
        finally:
            if write_end is not None:
                os.close(write_end)
            os.close(read_end)
        width, height, stride = found["width"], found["height"], found["stride"]
        # QImage's 32-bit formats, held as 0xAARRGGBB words: blue, green, red in memory.
        write_png(path, width, height,
                  [bytes(b for pixel in range(width) for b in
                         data[row * stride + pixel * 4:row * stride + pixel * 4 + 3][::-1])
                   for row in range(height)])


# -- wlroots: the program on Wayland itself -----------------------------------------------------

class Sway(WaylandSession):
    """sway without an X server: the program is a Wayland client, read back through sway's
    tree."""
    name = "sway"
    platform = "wayland"
    commands = ["sway", "swaymsg", "wtype", "wl-copy", "wl-paste"]

    def start(self, work):
        self.session_environment(work)
        config = os.path.join(work, "sway.config")
        with open(config, "w") as text:
            # A window is tiled unless told otherwise; a user who wants the program's own size
            # floats it, as here. Alt+F4 closes a window, as on most desktops.
            text.write("xwayland disable\n"
                       'for_window [title=".*"] floating enable\n'
                       "bindsym Mod1+F4 kill\n"
                       f"output * resolution {SCREEN[0]}x{SCREEN[1]} scale 1\n")
        os.chmod(config, 0o644)
        self.env.update(WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                        WLR_RENDERER="pixman", WLR_HEADLESS_OUTPUTS="1")
        process = self.spawn(["sway", "--config", config], "compositor.log")
        self.wayland_socket(process, "compositor.log")
        runtime = self.env["XDG_RUNTIME_DIR"]
        ipc = eventually(lambda: next((entry for entry in os.listdir(runtime)
                                       if entry.startswith("sway-ipc.")), None))
        if not ipc:
            raise RuntimeError(f"sway opened no IPC socket: {self.log('compositor.log')[-3000:]}")
        self.env["SWAYSOCK"] = os.path.join(runtime, ipc)
        if not eventually(lambda: self.run("swaymsg", "-t", "get_outputs", check=False)
                          .returncode == 0):
            raise RuntimeError(f"sway does not answer: {self.log('compositor.log')[-3000:]}")

    def tree(self):
        done = self.run("swaymsg", "-r", "-t", "get_tree", check=False)
        return json.loads(done.stdout) if done.returncode == 0 else {}

    def windows(self):
        found = []
        pids = self.program_pids()

        def walk(node):
            if node.get("pid") in pids and node.get("visible", True):
                # sway frames a Wayland window with a border and title bar of its own, outside
                # the window's geometry, and no protocol tells the window their size: the outer
                # geometry is the window's own, as the program makes it (with its own frame
                # where it draws one); sway's frame is sway's, as GNOME's title bar is GNOME's.
                rect, inside = node["rect"], node["window_rect"]
                outer = (rect["x"] + inside["x"], rect["y"] + inside["y"],
                         node["geometry"]["width"], node["geometry"]["height"])
                found.append(Window(node["id"], node.get("name") or "", outer,
                                    bool(node.get("focused")), "wayland"))
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(self.tree())
        return found

    def focused(self):
        return next((window for window in self.windows() if window.active), None)

    def keys(self, *arguments):
        # Each call of wtype is a new virtual keyboard, whose first key does not arrive: the
        # first is one that the program does not use.
        self.run("wtype", "-k", "F24", "-s", "100", *arguments)

    def type(self, keys):
        for key in keys:
            if not eventually(self.focused):
                raise RuntimeError(f"no window of the program has the focus for {key!r}")
            *modifiers, last = key.split("+")
            arguments = []
            for modifier in modifiers:
                arguments += ["-M", modifier]
            arguments += ["-k", last]
            for modifier in reversed(modifiers):
                arguments += ["-m", modifier]
            self.keys(*arguments)

    def desktop_key(self, keys):
        # sway takes its bindings from every keyboard, the virtual one included.
        self.type([keys])

    def close_request(self, window):
        self.run("swaymsg", f"[con_id={window.id}] kill")

    def clipboard(self):
        done = self.run("wl-paste", "--no-newline", check=False, timeout=10)
        return done.stdout if done.returncode == 0 else ""

    def set_clipboard(self, text):
        """Puts `text` into the clipboard; wl-copy serves it until another client takes it."""
        process = subprocess.Popen(self.as_user() + ["wl-copy", "--foreground", "--", text],
                                   env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True)
        self.processes.append(process)
        eventually(lambda: self.clipboard() == text, patience=10)

    def screenshot(self, path):
        self.picture_by_user(["grim", "{}"], path)
