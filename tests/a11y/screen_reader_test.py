#!/usr/bin/python3
"""The real program as a screen reader sees it, through AT-SPI.

Runs in a session of its own (scripts/x-session: an X server, a session bus and a runtime
folder), starts the accessibility bus (at-spi-bus-launcher) and a window manager (openbox) in it,
then the program with Qt's accessibility bridge switched on, and checks with
pyatspi what every control is called, what it is and which states it has, while xdotool types:
a conversion, the default button following the focus, the information message, the error box,
the output field's text and selection, and Alt+S, which must end the program with exit code 0.
Like a screen reader it keeps what it has read and listens to the program's events, which keep
that up to date.

    screen_reader_test.py PATH-TO-KALORIX PATH-TO-AT-SPI-BUS-LAUNCHER

Debian's pyatspi lives in /usr/bin/python3's modules. Every process is started in a process
group of its own and stopped by that id, also when a check fails.
"""

import os
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
from real_program import CAPTION  # noqa: E402

WAIT = 30.0  # seconds that any one thing may take to happen, on a loaded machine too

INFORMATION_TEXT = "\n".join([
    CAPTION,
    "Programm zur Temperaturumrechnung von Grad Celsius",
    "in Grad Fahrenheit und umgekehrt.",
    "",
    "Geschrieben vom Kalorix-Team, 2026",
    "",
    "Dieses Programm ist Freeware.",
    "Sie dürfen es kostenlos benutzen und weitergeben,",
    "solange es unverändert bleibt.",
    "",
    "Kontakt: kalorix@example.org",
])

# Roles are compared as AT-SPI's role numbers: the names AT-SPI gives them change between its
# releases (a push button is "push button" in 2.46 and "button" in 2.56, the same role 43).
LABEL, TEXT, PANEL = Atspi.Role.LABEL, Atspi.Role.TEXT, Atspi.Role.PANEL
RADIO_BUTTON, PUSH_BUTTON = Atspi.Role.RADIO_BUTTON, Atspi.Role.PUSH_BUTTON
FRAME, DIALOG, ALERT = Atspi.Role.FRAME, Atspi.Role.DIALOG, Atspi.Role.ALERT
NOTIFICATION = Atspi.Role.NOTIFICATION

# The main window's controls: role, name, states it must have, states it must not have.
CONTROLS = [
    (LABEL, CAPTION, set(), {"focusable"}),
    (LABEL, "Grad-Eingabe:", set(), {"focusable"}),
    (TEXT, "Grad-Eingabe:", {"editable", "focusable", "enabled"}, {"read only"}),
    (PANEL, "Grad-Auswahl", set(), {"focusable"}),
    (RADIO_BUTTON, "°C in °F", {"checked", "focused", "focusable"}, set()),
    (RADIO_BUTTON, "°F in °C", {"focusable"}, {"checked", "focused"}),
    (LABEL, "Grad-Ausgabe:", set(), {"focusable"}),
    (TEXT, "Grad-Ausgabe:", {"read only", "focusable", "enabled"}, {"editable"}),
    (PUSH_BUTTON, "Berechnen", {"is default", "focusable"}, set()),
    (PUSH_BUTTON, "Information", {"focusable"}, {"is default"}),
    (PUSH_BUTTON, "Schließen", {"focusable"}, {"is default"}),
]

KEYS = {"Berechnen": "Alt+B", "Information": "Alt+I", "Schließen": "Alt+S"}


def role_text(role):
    """A role as messages name it."""
    return role.value_nick.replace("-", " ")


def invalid_number_text(text):
    """What the error box says for an input that is no number."""
    return f"'{text}' ist kein gültiger Gleitkommawert."


class Failure(Exception):
    pass


def listen(seconds):
    """Takes in the events that arrive within `seconds`."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(what, probe, timeout=WAIT):
    """The first true result of `probe` within `timeout` seconds; Failure naming `what` else."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            result = probe()
        except Exception:  # an object that went away while it was read counts as not yet
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"within {timeout:g} s: {what}")
        listen(0.05)


class Processes:
    """The processes this test started, each the leader of its own process group."""

    def __init__(self):
        self.started = []

    def start(self, argv, env, **options):
        process = subprocess.Popen(argv, env=env, start_new_session=True,
                                   stdin=subprocess.DEVNULL, **options)
        self.started.append(process)
        return process

    def stop_all(self):
        for process in reversed(self.started):
            self.stop(process)

    @staticmethod
    def stop(process):
        """Ends the process group of `process`: what it started itself goes with it."""
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(process.pid, sig)
            except ProcessLookupError:
                return
            deadline = time.monotonic() + 5.0
            while time.monotonic() < deadline:
                process.poll()  # a group leader that has ended is gone once it is reaped
                try:
                    os.killpg(process.pid, 0)
                except ProcessLookupError:
                    return
                time.sleep(0.05)


def ended_by_alt_s(reader, kalorix):
    """Alt+S, which must end the program: its exit code."""
    reader.key("alt+s")
    try:
        return kalorix.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        raise Failure("Alt+S did not end the program")


def in_a_session_of_its_own():
    """Runs this script again inside scripts/x-session, with an X server, a session bus and a
    runtime folder of its own, unless it runs there already."""
    if not os.environ.get("KALORIX_UNDER_XVFB"):
        os.environ["KALORIX_UNDER_XVFB"] = "1"
        session = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../scripts/x-session")
        os.execv(session, [session, sys.executable, os.path.abspath(sys.argv[0])] + sys.argv[1:])


def start_environment(processes, bus_launcher):
    """The accessibility bus and openbox in this script's session; returns the environment."""
    env = {key: value for key, value in os.environ.items()
           # A Qt 6.4 program given this address never registers on the bus.
           if key not in ("AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM", "SESSION_MANAGER")}
    processes.start([bus_launcher, "--launch-immediately"], env)
    # Asked for the name rather than called, the bus does not start a launcher of its own.
    wait_for("the accessibility bus on the session bus", lambda: b"true" in subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
         "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
        env=env, capture_output=True, timeout=WAIT).stdout)

    processes.start(["openbox"], env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("openbox managing the screen", lambda: b"window id" in subprocess.run(
        ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True,
        timeout=WAIT).stdout)
    return env


class ScreenReader:
    """What the program shows through AT-SPI, read as a screen reader reads it."""

    def __init__(self, env):
        # libatspi finds the buses through this process's own environment.
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        os.environ["DISPLAY"] = env["DISPLAY"]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = env["DBUS_SESSION_BUS_ADDRESS"]
        import pyatspi
        self.pyatspi = pyatspi
        self.env = env
        self.app = None
        # Listening before the program starts, as a screen reader that runs already: the
        # program sends its events once someone listens, and they keep what was read up to date.
        pyatspi.Registry.registerEventListener(
            lambda event: None, "object:state-changed", "object:property-change",
            "object:children-changed", "object:text-changed", "window:activate", "focus:")

    def attach(self, pid):
        """Finds the program with process id `pid` on the bus."""
        desktop = self.pyatspi.Registry.getDesktop(0)
        self.app = wait_for("the program registered on the accessibility bus", lambda: next(
            (app for app in desktop if app is not None and app.get_process_id() == pid), None))
        # A screen reader's event loop has libatspi keep what it read; here that is asked for.
        self.app.set_cache_mask(self.pyatspi.Atspi.Cache.DEFAULT)

    def qt_version(self):
        """The program's Qt as (major, minor)."""
        return tuple(int(part) for part in self.app.get_toolkit_version().split(".")[:2])

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "30", *keys], env=self.env, check=True,
                       timeout=WAIT)

    def states(self, accessible):
        return {self.pyatspi.stateToString(state) for state in accessible.getState().getStates()}

    def states_asked_anew(self, accessible):
        """Qt 6.4 announces no change of "is default" over AT-SPI: a reader that keeps what it
        was told has to ask again."""
        accessible.clear_cache()
        return self.states(accessible)

    def text(self, accessible):
        return accessible.queryText().getText(0, -1)

    def window(self, role, name=None):
        """The program's top-level window with this role (and name), once it is there."""
        return wait_for(f"a {role_text(role)} {name or ''}".rstrip(), lambda: next(
            (window for window in self.app
             if window.getRole() == role and (name is None or window.name == name)), None))

    def gone(self, role):
        wait_for(f"the {role_text(role)} closed",
                 lambda: all(window.getRole() != role for window in self.app))

    def descendants(self, accessible, depth=0):
        for child in accessible:
            yield depth, child
            yield from self.descendants(child, depth + 1)

    def find(self, root, role, name):
        found = [child for _, child in self.descendants(root)
                 if child.getRole() == role and child.name == name]
        if len(found) != 1:
            raise Failure(f"{len(found)} controls {role_text(role)} {name!r}, not one")
        return found[0]

    def describe(self, accessible, depth=0):
        line = f"{'  ' * depth}{accessible.getRoleName()} {accessible.name!r}"
        line += f" [{', '.join(sorted(self.states(accessible)))}]"
        if "Text" in accessible.get_interfaces():
            line += f" text={self.text(accessible)!r}"
        return line

    def tree(self, root):
        return "\n".join([self.describe(root)] + [self.describe(child, depth + 1)
                                                  for depth, child in self.descendants(root)])


class Checks:
    def __init__(self):
        self.failures = []

    def that(self, condition, what):
        if not condition:
            self.failures.append(what)
            print(f"FAIL: {what}")
        return condition


def check_tree(reader, check, window):
    print(reader.tree(window))
    check.that("active" in reader.states(window), "the window is active")
    for role, name, present, absent in CONTROLS:
        states = reader.states(reader.find(window, role, name))
        what = f"{role_text(role)} {name!r}"
        check.that(present <= states, f"{what} lacks {sorted(present - states)}")
        check.that(not absent & states, f"{what} must not be {sorted(absent & states)}")
    names = [child.name for _, child in reader.descendants(window)]
    check.that(not [name for name in names if "&" in name], f"no name holds '&': {names}")

    group = reader.find(window, PANEL, "Grad-Auswahl")
    check.that([item.name for item in group] == ["°C in °F", "°F in °C"],
               "the radio items are the group's children, in order")
    # Qt 6.4 hands on no attributes of an object.
    if reader.qt_version() >= (6, 8):
        for position, item in enumerate(group, 1):
            attributes = item.get_attributes() or {}
            place = (attributes.get("posinset"), attributes.get("setsize"))
            check.that(place == (str(position), "2"),
                       f"{item.name!r} is item {position} of 2 of its group: {attributes}")
    pyatspi = reader.pyatspi
    for name in ("Grad-Eingabe:", "Grad-Ausgabe:"):
        field = reader.find(window, TEXT, name)
        labels = [relation.getTarget(0) for relation in field.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        check.that([label.getRole() for label in labels] == [LABEL],
                   f"the field {name!r} is labelled by its label")
    for name, binding in KEYS.items():
        action = reader.find(window, PUSH_BUTTON, name).queryAction()
        bindings = [action.getKeyBinding(i) for i in range(action.nActions)
                    if action.getName(i) == "Press"]
        check.that(bindings == [binding], f"{name!r} is pressed with {binding}: {bindings}")
    try:
        reader.find(window, TEXT, "Grad-Ausgabe:").queryEditableText()
        check.that(False, "the output field offers no editing to assistive tools")
    except NotImplementedError:
        pass


def check_result_notice(reader, check, window):
    """The result as it is told to screen readers: Qt 6.8 and later announce it and show no
    object for it; before, the window holds a notification, its last child, whose one label is
    the result."""
    qt = reader.qt_version()
    notices = [child for _, child in reader.descendants(window)
               if child.getRole() == NOTIFICATION]
    if qt >= (6, 8):
        check.that(not notices, f"Qt {qt} announces the result and shows no notification")
        return
    for notice in notices:
        print(reader.tree(notice))
    if not check.that(len(notices) == 1, f"the window holds one notification: {notices}"):
        return
    notice = notices[0]
    check.that(notice.parent == window and notice.getIndexInParent() == window.childCount - 1,
               "the notification is the window's last child")
    check.that([(child.getRole(), child.name) for child in notice] == [(LABEL, "98,60")],
               f"the notification holds the result: {[child.name for child in notice]}")
    check.that("showing" in reader.states(notice[0]), "the result is showing")


def run(program, bus_launcher):
    check = Checks()
    processes = Processes()
    try:
        env = start_environment(processes, bus_launcher)
        program_env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="de_DE.UTF-8")
        # The program takes its decimal separator from the regional settings, which Qt
        # reads from these variables; LANG alone speaks for them.
        for variable in ("LC_ALL", "LC_NUMERIC", "LANGUAGE"):
            program_env.pop(variable, None)
        reader = ScreenReader(env)
        kalorix = processes.start([program], program_env)
        reader.attach(kalorix.pid)
        drive(reader, check, kalorix)
    except Failure as failure:
        check.that(False, str(failure))
    finally:
        processes.stop_all()
    if check.failures:
        print(f"{len(check.failures)} failed")
        return 1
    print("all passed")
    return 0


def drive(reader, check, kalorix):
    window = reader.window(FRAME, CAPTION)
    find = lambda role, name: reader.find(window, role, name)
    celsius = find(RADIO_BUTTON, "°C in °F")
    wait_for("the focus on '°C in °F'", lambda: "focused" in reader.states(celsius))
    check_tree(reader, check, window)

    print("--- the radio items follow the arrow keys")
    fahrenheit = find(RADIO_BUTTON, "°F in °C")
    reader.key("Down")
    wait_for("'°F in °C' checked and focused, '°C in °F' neither",
             lambda: {"checked", "focused"} <= reader.states(fahrenheit) and
             not {"checked", "focused"} & reader.states(celsius))
    reader.key("Up")
    wait_for("'°C in °F' checked and focused again, '°F in °C' neither",
             lambda: {"checked", "focused"} <= reader.states(celsius) and
             not {"checked", "focused"} & reader.states(fahrenheit))

    print("--- 37, Enter")
    entry, output = find(TEXT, "Grad-Eingabe:"), find(TEXT, "Grad-Ausgabe:")
    reader.key("Tab")
    wait_for("the focus in the input field", lambda: "focused" in reader.states(entry))
    reader.key("3", "7", "Return")
    wait_for("98,60 in the output field", lambda: reader.text(output) == "98,60")
    check.that(reader.text(entry) == "37", f"the input field holds {reader.text(entry)!r}")
    check_result_notice(reader, check, window)

    print("--- the default button follows the focus")
    buttons = {name: find(PUSH_BUTTON, name) for name in KEYS}
    defaults = lambda: [name for name, button in buttons.items()
                        if "is default" in reader.states_asked_anew(button)]
    reader.key("Tab", "Tab")
    wait_for("the focus on 'Information'",
             lambda: "focused" in reader.states(buttons["Information"]))
    check.that(defaults() == ["Information"], f"default buttons on 'Information': {defaults()}")

    print("--- Enter on 'Information': the information message")
    reader.key("Return")
    message = reader.window(DIALOG, "Informationen")
    print(reader.tree(message))
    labels = [child for _, child in reader.descendants(message) if child.getRole() == LABEL]
    check.that([label.name for label in labels] == [INFORMATION_TEXT],
               f"the message's text: {[label.name for label in labels]}")
    ok = reader.find(message, PUSH_BUTTON, "OK")
    check.that({"focused", "is default"} <= reader.states(ok), "OK is focused and default")
    check.that("active" in reader.states(message), "the message is active")
    reader.key("Escape")
    reader.gone(DIALOG)
    wait_for("the focus back on 'Information'",
             lambda: "focused" in reader.states(buttons["Information"]))

    print("--- a lone minus sign: the error box")
    reader.key("shift+Tab", "shift+Tab")
    wait_for("the focus in the input field", lambda: "focused" in reader.states(entry))
    check.that(defaults() == ["Berechnen"], f"default buttons in the input field: {defaults()}")
    # Reached by keyboard, the field selects its text; the minus sign replaces it.
    reader.key("minus", "Return")
    box = reader.window(ALERT)
    print(reader.tree(box))
    check.that(box.name == "kalorix", f"the error box's caption is {box.name!r}")
    # What a screen reader reads: the labels on the screen (the box keeps its own, hidden one
    # behind the label that wraps long texts).
    texts = [child.name for _, child in reader.descendants(box)
             if child.getRole() == LABEL and "showing" in reader.states(child)]
    check.that(texts == [invalid_number_text("-")], f"the error box says {texts}")
    check.that({"focused", "is default"} <= reader.states(reader.find(box, PUSH_BUTTON, "OK")),
               "the error box's OK is focused and default")
    check.that(reader.text(output) == "98,60", "the output field keeps 98,60")
    reader.key("Return")
    reader.gone(ALERT)
    wait_for("the focus back in the input field", lambda: "focused" in reader.states(entry))

    print("--- the output field: its text, selection and characters")
    reader.key("Tab", "Tab", "Tab", "Tab")
    wait_for("the focus in the output field", lambda: "focused" in reader.states(output))
    text = output.queryText()
    selections = [text.getSelection(i) for i in range(text.getNSelections())]
    check.that(selections == [(0, 5)], f"tabbed into, it selects all of 98,60: {selections}")
    check.that(text.characterCount == 5, f"it holds {text.characterCount} characters")
    desktop = reader.pyatspi.DESKTOP_COORDS
    field = output.queryComponent().getExtents(desktop)
    lefts = []
    for offset in range(5):
        x, y, width, height = text.getCharacterExtents(offset, desktop)
        inside = (field.x <= x and x + width <= field.x + field.width and
                  field.y <= y and y + height <= field.y + field.height and width > 0)
        check.that(inside, f"character {offset} at {(x, y, width, height)} lies in {field}")
        hit = text.getOffsetAtPoint(x + width // 2, y + height // 2, desktop)
        check.that(hit == offset, f"the middle of character {offset} is at offset {hit}")
        lefts.append(x)
    check.that(lefts == sorted(lefts), f"the characters run left to right: {lefts}")

    print("--- Alt+S")
    code = ended_by_alt_s(reader, kalorix)
    check.that(code == 0, f"the program ended with exit code {code}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    in_a_session_of_its_own()
    sys.exit(run(os.path.realpath(sys.argv[1]), sys.argv[2]))
