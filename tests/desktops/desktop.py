"""A desktop that the program runs on in its tests, started headless, and what the tests ask of
every desktop: start it, start a program in it, type keys to the focused window, press keys the
desktop handles itself, ask it to close a window, read the program's windows and the clipboard,
take a picture, end it. Each desktop is a subclass; the X11 reading and typing here serves every
desktop whose windows are X11 clients (on Xvfb or XWayland)."""
import contextlib
import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import time
from dataclasses import dataclass

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
from real_program import PATIENCE  # noqa: E402

# The screen every desktop is started with.
SCREEN = (1024, 768)
DPI = 96


def eventually(check, patience=PATIENCE):
    """The first true value of `check()` within `patience` seconds, or None."""
    deadline = time.monotonic() + patience
    while True:
        value = check()
        if value or time.monotonic() > deadline:
            return value or None
        time.sleep(0.05)


@dataclass
class Window:
    id: int
    title: str
    outer: tuple  # (x, y, width, height), the desktop's frame included
    active: bool
    platform: str = "xcb"  # "xcb" for an X11 client, "wayland" for a Wayland toplevel
    # Whether the desktop has framed the window: on X11 once the window manager has announced
    # the frame (_NET_FRAME_EXTENTS), before which `outer` is the client's alone.
    framed: bool = True


class Desktop:
    name = ""
    platform = "xcb"
    commands: list = []

    def __init__(self):
        self.env = {}
        self.work = None
        # Processes of the session, ended by stop() in the reverse order.
        self.processes = []
        # The programs started through launch(), whose windows windows() reports.
        self.programs = []
        self.bus = None
        # As root, the desktop and its programs run as `nobody`, as a user's do; some desktops
        # refuse root, and none is meant to run as root.
        self.user = pwd.getpwnam("nobody") if os.getuid() == 0 else None

    # -- the session --------------------------------------------------------------------------

    def as_user(self):
        """The command prefix that runs a command as the desktop's user."""
        if not self.user:
            return []
        return ["setpriv", f"--reuid={self.user.pw_uid}", f"--regid={self.user.pw_gid}",
                "--clear-groups"]

    def own(self, path):
        """Hands file or folder `path` to the desktop's user."""
        if self.user:
            os.chown(path, self.user.pw_uid, self.user.pw_gid)

    def user_folder(self, *parts, mode=0o700):
        path = os.path.join(self.work, *parts)
        os.makedirs(path, exist_ok=True)
        os.chmod(path, mode)
        self.own(path)
        return path

    def base_environment(self, work):
        """A user's environment of its own: home, configuration and runtime folder under `work`,
        and a session bus, as every desktop session has."""
        self.work = work
        os.chmod(work, 0o755)
        home = self.user_folder("home")
        runtime = self.user_folder("runtime")
        self.env = {"PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": home, "USER": "nobody"
                    if self.user else pwd.getpwuid(os.getuid()).pw_name,
                    "XDG_RUNTIME_DIR": runtime,
                    "XDG_CONFIG_HOME": self.user_folder("home", ".config"),
                    "XDG_DATA_HOME": self.user_folder("home", ".local", "share"),
                    "XDG_CACHE_HOME": self.user_folder("home", ".cache"),
                    "LANG": "C.UTF-8"}
        for passed in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if passed in os.environ:
                self.env[passed] = os.environ[passed]

    def user_file(self, relative, text):
        """Writes `text` into file `relative` of the user's home, for the user."""
        path = os.path.join(self.env["HOME"], relative)
        if not os.path.isdir(os.path.dirname(path)):
            self.user_folder("home", os.path.dirname(relative))
        with open(path, "w") as file:
            file.write(text)
        self.own(path)
        return path

    def start_session_bus(self):
        # In a process group of its own, with the services it starts on demand (xfconfd, KWin's
        # global shortcuts), which stop() ends with it: xfconfd writes its settings as it ends.
        self.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                   "session-bus.log")
        address = eventually(lambda: self.log("session-bus.log").partition("\n")[0]
                             if "\n" in self.log("session-bus.log") else None)
        if not address:
            raise RuntimeError(f"no session bus: {self.log('session-bus.log')}")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def has_bus_name(self, name):
        """Whether a program of the session owns `name` on its session bus."""
        done = self.run("dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                        "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                        f"string:{name}", check=False)
        return "boolean true" in done.stdout

    def run(self, *command, check=True, as_user=True, timeout=PATIENCE):
        """Runs `command` in the session to its end; its output as text."""
        done = subprocess.run((self.as_user() if as_user else []) + list(command), env=self.env,
                              capture_output=True, text=True, timeout=timeout)
        if check and done.returncode != 0:
            raise RuntimeError(f"{' '.join(command)}: exit code {done.returncode}, "
                               f"{done.stderr.strip()!r}")
        return done

    def spawn(self, command, log, as_user=True, env=None):
        """Starts a process of the session in the background, its output into file `log` in
        the work folder."""
        with open(os.path.join(self.work, log), "w") as output:
            process = subprocess.Popen((self.as_user() if as_user else []) + list(command),
                                       env=env or self.env, stdout=output,
                                       stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL,
                                       start_new_session=True)
        self.processes.append(process)
        return process

    def log(self, name):
        """What a process started by spawn() wrote so far."""
        try:
            with open(os.path.join(self.work, name), errors="replace") as text:
                return text.read()
        except FileNotFoundError:
            return ""

    # -- the interface of every desktop ---------------------------------------------------------

    def start(self, work):
        raise NotImplementedError

    def launch(self, argv, env):
        """Starts a program in the session as the desktop's user, as a launcher would."""
        process = subprocess.Popen(self.as_user() + list(argv), env=env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=open(os.path.join(self.work, "program.log"), "a"))
        self.programs.append(process)
        return process

    def type(self, keys):
        raise NotImplementedError

    def desktop_key(self, keys):
        raise NotImplementedError

    def close_request(self, window):
        raise NotImplementedError

    def windows(self):
        raise NotImplementedError

    def clipboard(self):
        raise NotImplementedError

    def screenshot(self, path):
        raise NotImplementedError

    def stop(self):
        for process in self.programs:
            if process.poll() is None:
                process.kill()
                process.wait()
        for process in reversed(self.processes):
            end(process)
        if self.bus:
            try:
                os.kill(self.bus, signal.SIGTERM)
            except ProcessLookupError:
                pass
            self.bus = None


def end(process):
    """Ends `process` and whatever it started in its process group: SIGTERM, then SIGKILL for
    what is left after a few seconds; returns once none of them runs."""
    def group_left():
        try:
            os.killpg(process.pid, 0)
            return True
        except ProcessLookupError:
            return False
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        process.wait()
        return
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        pass
    if eventually(lambda: not group_left(), patience=5) is None:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    process.wait()


class X11Session(Desktop):
    """What every desktop whose program windows are X11 clients shares: the windows read from X
    (the window manager's client list, xwininfo and _NET_FRAME_EXTENTS), keys through xdotool,
    the close request through _NET_CLOSE_WINDOW, the clipboard through xclip. Needs DISPLAY (and
    XAUTHORITY where the server asks for it) in self.env."""

    def x(self, *command, check=True):
        """An X tool's output, run as the harness's user with the session's X server."""
        return self.run(*command, check=check, as_user=False).stdout

    def root_property(self, name):
        return self.x("xprop", "-root", name, check=False)

    def managed(self):
        """Whether a window manager manages the screen: _NET_SUPPORTING_WM_CHECK names a window
        that names itself."""
        found = re.search(r"window id # (0x[0-9a-f]+)", self.root_property(
            "_NET_SUPPORTING_WM_CHECK"))
        if not found:
            return False
        own = self.x("xprop", "-id", found.group(1), "_NET_SUPPORTING_WM_CHECK", check=False)
        return found.group(1) in own

    def active_window(self):
        found = re.search(r"window id # (0x[0-9a-f]+)", self.root_property("_NET_ACTIVE_WINDOW"))
        return int(found.group(1), 16) if found else None

    def focused_window(self):
        """The client window that holds the X input focus (xdotool walks up from the focus to
        the window that has a WM_CLASS), or None."""
        done = self.run("xdotool", "getwindowfocus", check=False, as_user=False)
        return int(done.stdout) if done.returncode == 0 and done.stdout.strip() else None

    def program_pids(self):
        return {process.pid for process in self.programs}

    def client_ids(self):
        return [int(found, 16) for found in
                re.findall(r"0x[0-9a-f]+", self.root_property("_NET_CLIENT_LIST"))]

    def window(self, id):
        """Window `id` as the program's window, or None when it is not one of the program's
        visible windows."""
        info = self.x("xwininfo", "-id", str(id), check=False)
        if "IsViewable" not in info:
            return None
        props = self.x("xprop", "-id", str(id), "_NET_WM_PID", "_NET_WM_NAME",
                       "_NET_FRAME_EXTENTS", check=False)
        pid = re.search(r"_NET_WM_PID\(CARDINAL\) = (\d+)", props)
        if not pid or int(pid.group(1)) not in self.program_pids():
            return None
        title = re.search(r'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"', props)
        numbers = {key: int(re.search(rf"{key}:\s+(-?\d+)", info).group(1)) for key in
                   ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
        extents = re.search(r"_NET_FRAME_EXTENTS\(CARDINAL\) = (\d+), (\d+), (\d+), (\d+)",
                            props)
        left, right, top, bottom = (int(n) for n in extents.groups()) if extents else (0,) * 4
        outer = (numbers["Absolute upper-left X"] - left, numbers["Absolute upper-left Y"] - top,
                 numbers["Width"] + left + right, numbers["Height"] + top + bottom)
        return Window(id, title.group(1) if title else "", outer, self.active_window() == id,
                      framed=extents is not None)

    def windows(self):
        return [found for found in map(self.window, self.client_ids()) if found]

    def created(self, title):
        """Whether a window captioned `title` exists, shown or not, managed or not."""
        return self.run("xdotool", "search", "--name", f"^{re.escape(title)}$", check=False,
                        as_user=False).stdout.strip() != ""

    def ready_for_keys(self):
        """Keys reach the active window: the window manager has named one of the program's
        windows active, and the X server has given it the input focus, which may come a moment
        after."""
        active = self.active_window()
        return active is not None and self.focused_window() == active and \
            self.window(active) is not None

    def type(self, keys):
        for key in keys:
            if not eventually(self.ready_for_keys):
                raise RuntimeError(f"no window of the program has the focus for {key!r}")
            self.x("xdotool", "key", "--clearmodifiers", key)

    def desktop_key(self, keys):
        # The window manager holds a grab on its own keys: xdotool's keys reach it first.
        self.type([keys])

    def close_request(self, window):
        """_NET_CLOSE_WINDOW for `window`, as a pager or task bar sends it and as the title
        bar's close button leads to: the window manager asks the window to close."""
        self.run(sys.executable, "-c", """
import sys
from Xlib import X, display
from Xlib.protocol import event
screen = display.Display()
root = screen.screen().root
message = event.ClientMessage(window=screen.create_resource_object("window", int(sys.argv[1])),
                              client_type=screen.intern_atom("_NET_CLOSE_WINDOW"),
                              data=(32, [X.CurrentTime, 2, 0, 0, 0]))
root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
screen.sync()
""", str(window.id), as_user=False)

    def clipboard(self):
        done = self.run("xclip", "-o", "-selection", "clipboard", check=False, as_user=False,
                        timeout=10)
        return done.stdout if done.returncode == 0 else ""

    def screenshot(self, path):
        self.run("import", "-window", "root", path, check=False, as_user=False)


class XvfbDesktop(X11Session):
    """An X11 desktop: a window manager on an X server of its own (Xvfb)."""

    # The window manager's command, run as the desktop's user: the first of `commands` unless
    # told otherwise.
    window_manager: list = []
    # What the session names its desktop, for programs that ask.
    current_desktop = ""

    def start(self, work):
        self.base_environment(work)
        display_pipe = os.path.join(work, "display")
        os.mkfifo(display_pipe)
        # Xvfb picks a free display itself (-displayfd); -noreset keeps it serving when its
        # last client goes, which would drop whoever connects in that moment.
        read_end = os.open(display_pipe, os.O_RDONLY | os.O_NONBLOCK)
        write_end = os.open(display_pipe, os.O_WRONLY)
        with open(os.path.join(work, "xvfb.log"), "w") as log:
            server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                 "-dpi", str(DPI), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24"],
                stdout=log, stderr=subprocess.STDOUT, pass_fds=(write_end,),
                start_new_session=True)
        os.close(write_end)
        self.processes.append(server)
        number = eventually(lambda: _read_number(read_end), patience=60)
        os.close(read_end)
        if number is None:
            end(server)
            raise RuntimeError(f"Xvfb did not start: {self.log('xvfb.log')}")
        self.env["DISPLAY"] = f":{number}"
        self.start_session_bus()
        if self.current_desktop:
            self.env["XDG_CURRENT_DESKTOP"] = self.current_desktop
        self.env["XDG_SESSION_TYPE"] = "x11"
        self.configure()
        self.manager = manager = self.spawn(self.window_manager or self.commands[:1],
                                            "window-manager.log")
        if not eventually(lambda: manager.poll() is not None or self.managed()) or \
                manager.poll() is not None:
            raise RuntimeError(f"{self.name} did not start: "
                               f"{self.log('window-manager.log')[-2000:]}")
        self.ready()

    @contextlib.contextmanager
    def held(self):
        """The window manager stopped for the time of the block, as a busy one is held up:
        what it does for a window comes only after."""
        os.killpg(self.manager.pid, signal.SIGSTOP)
        try:
            yield
        finally:
            os.killpg(self.manager.pid, signal.SIGCONT)

    def configure(self):
        """Writes the window manager's settings into the user's home; nothing by default."""

    def ready(self):
        """Waits for whatever the window manager does after it names itself; nothing by
        default."""


def _read_number(descriptor):
    try:
        text = os.read(descriptor, 64).decode()
    except BlockingIOError:
        return None
    # The number as text: display 0 is a number that counts as false.
    return text.strip() or None


def copy_for_user(desktop, program):
    """A copy of `program` that the desktop's user can run, named as the program is."""
    folder = desktop.user_folder("program", mode=0o755)
    copy = os.path.join(folder, os.path.basename(program))
    shutil.copy(program, copy)
    os.chmod(copy, 0o755)
    return copy
