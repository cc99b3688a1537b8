#!/usr/bin/python3
"""The real program in a Wayland session, on Debian's compositors without a display (sway's and
weston's headless backends), as an unprivileged user, since sway refuses to run as root.

On sway without an X server the program runs on Wayland itself: its app id, caption and focus,
its first frame already at 327 x 220, 37 converted to "98,60" (read back through the clipboard),
the error box and the focus back in the input, Alt+S and the compositor's close request with
exit code 0, and the compositor ended under it (SIGTERM or SIGKILL, a box open or not): the
program ends at once, with the exit code of Qt's Wayland platform and its one line on stderr, and
no core dump. With an X server (XWayland) it runs on X11, also where Qt's Wayland platform is
not installed, unless the user names the platform in QT_QPA_PLATFORM; -platform on the command
line, which the program ignores, leaves it on X11. On weston, which leaves the frame to the
program, the first frame has its size with Qt's frame. No start prints anything.

    program_under_wayland.py PATH-TO-KALORIX
"""
import json
import os
import pwd
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
from real_program import CAPTION, OUTER, PATIENCE, fail, failures  # noqa: E402

APP_ID = "org.example.Kalorix"


def eventually(check):
    """The first true value of `check()` within PATIENCE seconds, or None."""
    deadline = time.monotonic() + PATIENCE
    while True:
        value = check()
        if value or time.monotonic() > deadline:
            return value or None
        time.sleep(0.05)


def exit_code(process):
    try:
        return process.wait(PATIENCE)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return "still running"


# sway keeps its buffers and keymaps in POSIX shared memory, /dev/shm; where that is not open to
# every user (a chroot that leaves it to the device file system), the test mounts one of its own
# for itself alone.
if os.getuid() == 0 and os.stat("/dev/shm").st_mode & 0o1777 != 0o1777 and \
        not os.environ.get("KALORIX_OWN_SHM"):
    os.environ["KALORIX_OWN_SHM"] = "1"
    # Private before the mount, so that it stays in this namespace; the root of a chroot is no
    # mount of its own, whose propagation unshare could change.
    os.execvp("unshare", ["unshare", "--mount", "--propagation", "unchanged", "sh", "-c",
                          'mount --make-rprivate /dev && '
                          'mount -t tmpfs -o mode=1777 tmpfs /dev/shm && exec "$0" "$@"',
                          sys.executable, os.path.abspath(__file__)] + sys.argv[1:])

work = tempfile.mkdtemp(prefix="kalorix-wayland-")
os.chmod(work, 0o755)
# sway runs only as a user, and the program beside it: as root, the unprivileged `nobody`, on a
# copy of the program that it can read.
as_user = []
if os.getuid() == 0:
    nobody = pwd.getpwnam("nobody")
    as_user = ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}",
               "--clear-groups"]
    # Where XWayland puts its socket; the first X server of the machine would make it.
    if not os.path.isdir("/tmp/.X11-unix"):
        os.mkdir("/tmp/.X11-unix")
        os.chmod("/tmp/.X11-unix", 0o1777)
program = os.path.join(work, "kalorix")
shutil.copy(sys.argv[1], program)
os.chmod(program, 0o755)
# Qt without its Wayland platform: the installed Qt's paths in a qt.conf beside a copy of the
# program, but for a plugin folder of its own that holds every plugin folder of the installed Qt
# and, of the platforms, only X11's.
installed = dict(line.split(":", 1) for line in subprocess.run(
    ["/usr/lib/qt6/bin/qtpaths6", "--query"], capture_output=True, text=True,
    check=True).stdout.splitlines() if ":" in line)
no_wayland = os.path.join(work, "no-wayland")
os.makedirs(os.path.join(no_wayland, "plugins", "platforms"))
for folder in os.listdir(installed["QT_INSTALL_PLUGINS"]):
    if folder != "platforms":
        os.symlink(os.path.join(installed["QT_INSTALL_PLUGINS"], folder),
                   os.path.join(no_wayland, "plugins", folder))
os.symlink(os.path.join(installed["QT_INSTALL_PLUGINS"], "platforms", "libqxcb.so"),
           os.path.join(no_wayland, "plugins", "platforms", "libqxcb.so"))
shutil.copy(program, os.path.join(no_wayland, "kalorix"))
with open(os.path.join(no_wayland, "qt.conf"), "w") as conf:
    conf.write("[Paths]\n")
    for key, query in (("Prefix", "PREFIX"), ("ArchData", "ARCHDATA"), ("Data", "DATA"),
                       ("Libraries", "LIBS"), ("LibraryExecutables", "LIBEXECS"),
                       ("Binaries", "BINS"), ("Qml2Imports", "QML"),
                       ("Translations", "TRANSLATIONS")):
        conf.write(f"{key} = {installed['QT_INSTALL_' + query]}\n")
    conf.write(f"Plugins = {os.path.join(no_wayland, 'plugins')}\n")

# What libwayland writes for WAYLAND_DEBUG: Debian 12's "[time]  -> wl_surface@7.commit()",
# Debian 13's "[time] {Default Queue}  -> wl_surface#7.commit()".
REQUEST = re.compile(r"^\[[ 0-9.]+\]\s+(?:\{[^}]*\}\s+)?->\s*(\w+)[@#](\d+)\.(\w+)\((.*)\)$")
OBJECT = re.compile(r"(\w+)[@#](\d+)")


def committed_geometries(log):
    """The window geometry of each frame that the first toplevel surface committed."""
    surface_of = {}       # xdg_surface id -> wl_surface id
    toplevel = None       # the wl_surface of the first xdg_toplevel
    pending = {}          # wl_surface id -> geometry set since its last commit
    current = None
    attached = False
    frames = []
    for line in log.splitlines():
        match = REQUEST.match(line)
        if not match:
            continue
        interface, number, request, arguments = match.groups()
        objects = OBJECT.findall(arguments)
        if interface == "xdg_wm_base" and request == "get_xdg_surface" and len(objects) == 2:
            surface_of[objects[0][1]] = objects[1][1]
        elif interface == "xdg_surface" and request == "get_toplevel" and toplevel is None:
            toplevel = surface_of.get(number)
        elif interface == "xdg_surface" and request == "set_window_geometry":
            numbers = [int(n) for n in re.findall(r"-?\d+", arguments)]
            pending[surface_of.get(number)] = (numbers[2], numbers[3])
        elif interface == "wl_surface" and number == toplevel:
            if request == "attach":
                attached = "nil" not in arguments
            elif request == "commit":
                current = pending.pop(number, current)
                if attached:
                    frames.append(current)
                    attached = False
    return frames


def stderr_of(process):
    """What the program wrote to stderr, without libwayland's protocol log."""
    with open(process.stderr_path) as text:
        log = text.read()
    return log, "\n".join(line for line in log.splitlines() if not REQUEST.match(line) and
                          not re.match(r"^\[[ 0-9.]+\] ", line)).strip()


class Session:
    """A compositor of its own, with its own runtime folder, for the unprivileged user."""

    def __init__(self, name, compositor="sway", xwayland=False):
        self.name = name
        self.runtime = tempfile.mkdtemp(prefix="runtime-", dir=work)
        if as_user:
            os.chown(self.runtime, nobody.pw_uid, nobody.pw_gid)
        self.env = {"PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": self.runtime,
                    "HOME": self.runtime, "LANG": "C.UTF-8", "XDG_SESSION_TYPE": "wayland"}
        for passed in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if passed in os.environ:
                self.env[passed] = os.environ[passed]
        # A session bus, as every desktop session has: Qt 6.8 asks it for the desktop's services.
        bus = self.run("dbus-daemon", "--session", "--fork", "--print-address=1",
                       "--print-pid=1").stdout.split()
        self.env["DBUS_SESSION_BUS_ADDRESS"], self.bus = bus[0], int(bus[1])
        log = open(os.path.join(self.runtime, "compositor.log"), "w")
        if compositor == "sway":
            config = os.path.join(self.runtime, "config")
            with open(config, "w") as text:
                # A window is tiled unless told otherwise; a user who wants the program's own
                # size floats it, as here.
                text.write(f"xwayland {'enable' if xwayland else 'disable'}\n"
                           'for_window [title=".*"] floating enable\n')
            os.chmod(config, 0o644)
            command = ["sway", "--config", config]
            self.env.update(WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                            WLR_RENDERER="pixman")
        else:
            command = ["weston", "--backend=headless-backend.so", "--socket=wayland-weston",
                       "--idle-time=0", "--width=1024", "--height=768"]
        self.compositor = subprocess.Popen(as_user + command, env=self.env, stdout=log,
                                           stderr=subprocess.STDOUT, start_new_session=True)
        socket = eventually(lambda: next((entry for entry in os.listdir(self.runtime)
                                          if re.fullmatch(r"wayland-[\w-]+", entry)), None))
        if not socket:
            raise RuntimeError(f"{compositor} made no Wayland socket")
        self.env["WAYLAND_DISPLAY"] = socket
        if compositor == "sway":
            ipc = eventually(lambda: next((entry for entry in os.listdir(self.runtime)
                                           if entry.startswith("sway-ipc.")), None))
            self.env["SWAYSOCK"] = os.path.join(self.runtime, ipc)
            # The session's X server, as sway hands it to the programs it starts.
            seen = os.path.join(self.runtime, "display")
            self.run("swaymsg", "exec", f"echo \"${{DISPLAY:-none}}\" > {seen}.part && "
                     f"mv {seen}.part {seen}")
            if not eventually(lambda: os.path.exists(seen)):
                raise RuntimeError("sway started no program")
            with open(seen) as text:
                display = text.read().strip()
            if display != "none":
                self.env["DISPLAY"] = display
            if xwayland and "DISPLAY" not in self.env:
                raise RuntimeError("sway started no XWayland")

    def run(self, *command, check=True):
        done = subprocess.run(as_user + list(command), env=self.env, capture_output=True,
                              text=True)
        if check and done.returncode != 0:
            raise RuntimeError(f"{' '.join(command)}: exit code {done.returncode}, "
                               f"{done.stderr.strip()!r}")
        return done

    def start(self, executable=program, arguments=(), **extra):
        env = dict(self.env, LANG="de_DE.UTF-8", **extra)
        # Qt's Wayland platform leaves memory of libwayland's and of the plugins it unloads at
        # exit, which the leak check cannot tell from the program's own; on X11 it stands.
        if "ASAN_OPTIONS" in env and ("DISPLAY" not in env or "wayland" in arguments or
                                      env.get("QT_QPA_PLATFORM") == "wayland"):
            env["ASAN_OPTIONS"] += ":detect_leaks=0"
        stderr_path = os.path.join(self.runtime, f"kalorix-{time.monotonic_ns()}.err")
        with open(stderr_path, "w") as stderr:
            process = subprocess.Popen(as_user + [executable, *arguments], env=env, stderr=stderr,
                                       stdout=subprocess.DEVNULL)
        process.stderr_path = stderr_path
        return process

    def views(self):
        """The program's windows as sway sees them."""
        tree = json.loads(self.run("swaymsg", "-r", "-t", "get_tree").stdout)
        found = []

        def walk(node):
            if node.get("pid"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(tree)
        return found

    def view(self, process, name):
        return next((v for v in self.views() if v["pid"] == process.pid and v["name"] == name),
                    None)

    def focused(self, process, name):
        found = self.view(process, name)
        return found if found and found["focused"] else None

    def keys(self, *arguments):
        # Each call of wtype is a new virtual keyboard, whose first key does not arrive: the
        # first is one that the program does not use, and on a loaded machine the keyboard's
        # keymap takes a moment longer to reach the program.
        self.run("wtype", "-k", "F24", "-s", "100", *arguments)

    def alt_s_until_ended(self, process):
        """Alt+S, again while the program runs: the exit code once it ends. Where the keys of a
        new virtual keyboard are lost all the same, another Alt+S reaches it; one to a program
        already ending changes nothing."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            self.keys("-M", "alt", "-k", "s", "-m", "alt")
            try:
                return process.wait(3)
            except subprocess.TimeoutExpired:
                pass
        return exit_code(process)

    def output(self):
        """The output field's text, copied from it to the clipboard; the focus stays there."""
        self.run("wl-copy", "--clear", check=False)
        self.keys("-k", "Tab", "-k", "Tab", "-k", "Tab", "-k", "Tab",
                  "-M", "ctrl", "-k", "a", "-k", "c", "-m", "ctrl")
        return eventually(lambda: self.run("wl-paste", "--no-newline", check=False).stdout)

    def end(self, how=signal.SIGTERM):
        if self.compositor.poll() is None:
            os.kill(self.compositor.pid, how)
        exit_code(self.compositor)
        os.kill(self.bus, signal.SIGTERM)


def quiet(process, what):
    log, rest = stderr_of(process)
    if rest:
        fail(f"{what}: the program wrote {rest!r}")
    return log


def window_of(session, process, what, shell):
    main = eventually(lambda: session.focused(process, CAPTION))
    if not main:
        fail(f"{what}: no focused window captioned {CAPTION!r}: {session.views()}")
        return None
    if main.get("shell") != shell:
        fail(f"{what}: the window is shown through {main.get('shell')}, not {shell}")
    size = (main["geometry"]["width"], main["geometry"]["height"])
    print(f"{what}: {main.get('shell')}, app id {main.get('app_id')}, class "
          f"{(main.get('window_properties') or {}).get('class')}, {size[0]} x {size[1]}")
    if size != OUTER:
        fail(f"{what}: the window is {size[0]} x {size[1]}, not {OUTER[0]} x {OUTER[1]}")
    return main


def first_frames(log, what):
    frames = committed_geometries(log)
    print(f"{what}: the frames committed {frames[:4]}")
    if not frames or any(frame != OUTER for frame in frames):
        fail(f"{what}: the window's frames were {frames}, not all {OUTER[0]} x {OUTER[1]}")


print("--- sway without an X server: the program on Wayland itself")
session = Session("wayland")
kalorix = session.start(WAYLAND_DEBUG="client")
main = window_of(session, kalorix, "on Wayland", "xdg_shell")
if main and main.get("app_id") != APP_ID:
    fail(f"the app id is {main.get('app_id')!r}, not {APP_ID!r}")
# The input takes no Ctrl+A; Shift+Home from its end selects its text.
select_all = ("-k", "End", "-M", "shift", "-k", "Home", "-m", "shift")
# From the selected item into the input, 37 and Enter.
session.keys("-k", "Tab", "37", "-k", "Return")
converted = session.output()
print(f"37 converted: {converted!r}")
if converted != "98,60":
    fail(f"37 converted to {converted!r}, not '98,60'")
# Back into the input, a lone minus sign and Enter: the error box, parented to the window.
session.keys("-k", "Tab", "-k", "Tab", *select_all, "-k", "minus", "-k", "Return")
if not eventually(lambda: session.focused(kalorix, "kalorix")):
    fail(f"no focused error box captioned 'kalorix': {session.views()}")
session.keys("-k", "Return")
if not eventually(lambda: session.focused(kalorix, CAPTION) and
                  not session.view(kalorix, "kalorix")):
    fail("the window is not focused again after the error box")
# The focus is back in the input: what is typed now is converted.
session.keys(*select_all, "5", "-k", "Return")
converted = session.output()
if converted != "41,00":
    fail(f"after the error box 5 converted to {converted!r}, not '41,00': the input lost the focus")
code = session.alt_s_until_ended(kalorix)
print(f"Alt+S: exit code {code}")
if code != 0:
    fail(f"Alt+S: exit code {code}")
first_frames(quiet(kalorix, "on Wayland"), "on Wayland")

# The compositor asks the window to close, as its close button or keyboard shortcut does.
kalorix = session.start()
if window_of(session, kalorix, "closed by sway", "xdg_shell"):
    session.run("swaymsg", f"[pid={kalorix.pid}] kill")
code = exit_code(kalorix)
print(f"closed by sway: exit code {code}")
if code != 0:
    fail(f"closed by sway: exit code {code}")
quiet(kalorix, "closed by sway")
session.end()

# The compositor goes away under the program. Qt's Wayland platform ends the process at once
# with _exit() and an exit code of its own, which runs no exit handler of the program, and writes
# its line, once or once from each of its threads that meets the broken connection: for each Qt
# release of a supported Debian, that code and the line's wordings.
COMPOSITOR_LOST = {
    "6.4": (1, [r"The Wayland connection broke\. Did the Wayland compositor die\?"]),
    "6.8": (255, [r"The Wayland connection broke\. Did the Wayland compositor die\?",
                  r"The Wayland connection broke during blocking read event\. "
                  r"Did the Wayland compositor die\?"]),
}
qt_release = ".".join(installed["QT_VERSION"].split(".")[:2])
lost_code, lost_lines = COMPOSITOR_LOST[qt_release]
for how in (signal.SIGTERM, signal.SIGKILL):
    for box in (False, True):
        what = f"sway ended by {how.name}{' with the error box open' if box else ''}"
        session = Session(what)
        kalorix = session.start()
        if window_of(session, kalorix, what, "xdg_shell") and box:
            session.keys("-k", "Return")
            if not eventually(lambda: session.focused(kalorix, "kalorix")):
                fail(f"{what}: no error box")
        session.end(how)
        ended = time.monotonic()
        code = exit_code(kalorix)
        print(f"{what}: exit code {code}, {time.monotonic() - ended:.2f} s after sway")
        # A negative code is the signal that ended it, as an abort with a core dump would.
        if code != lost_code:
            fail(f"{what}: exit code {code}, not Qt's {lost_code}")
        # Each of Qt's threads that meets the broken connection may write the line before the
        # process ends.
        written = stderr_of(kalorix)[1].splitlines()
        if not written or not all(any(re.fullmatch(line, text) for line in lost_lines)
                                  for text in written):
            fail(f"{what}: the program wrote {written!r}, not Qt's line")

# In a session with XWayland: X11, also without Qt's Wayland platform, unless the user says.
for what, executable, arguments, extra, shell in (
        ("with XWayland", program, (), {}, "xwayland"),
        ("with XWayland, without Qt's Wayland platform",
         os.path.join(no_wayland, "kalorix"), (), {}, "xwayland"),
        ("with XWayland and QT_QPA_PLATFORM=wayland", program, (),
         {"QT_QPA_PLATFORM": "wayland"}, "xdg_shell"),
        # The program takes no command-line arguments: Qt's -platform is ignored as well.
        ("with XWayland and -platform wayland", program, ("-platform", "wayland"), {},
         "xwayland")):
    print(f"--- sway {what}")
    session = Session(what, xwayland=True)
    kalorix = session.start(executable, arguments, **extra)
    # Here only the platform is in question; the keys were tried above, and the compositor's
    # close request reaches a window of either platform.
    if window_of(session, kalorix, what, shell):
        session.run("swaymsg", f"[pid={kalorix.pid}] kill")
    code = exit_code(kalorix)
    print(f"{what}, closed by sway: exit code {code}")
    if code != 0:
        fail(f"{what}, closed by sway: exit code {code}")
    quiet(kalorix, what)
    session.end()

print("--- weston, where the program draws its own frame")
session = Session("weston", compositor="weston")
kalorix = session.start(WAYLAND_DEBUG="client")
eventually(lambda: committed_geometries(stderr_of(kalorix)[0]))
kalorix.send_signal(signal.SIGTERM)
code = exit_code(kalorix)
if code != 0:
    fail(f"on weston, SIGTERM: exit code {code}")
first_frames(quiet(kalorix, "on weston"), "on weston")
session.end()

shutil.rmtree(work, ignore_errors=True)
if failures:
    print(f"{len(failures)} failed")
    sys.exit(1)
print("all passed")
