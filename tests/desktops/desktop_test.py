#!/usr/bin/python3
"""The real program on one desktop of the table below, started headless (1024 x 768, 96 dpi), as
a user of that desktop starts it: the platform it chose, the main window's caption, outer size
(frame included), centring and activation, the focus on the selected radio item at start, 37
converted to "98,60" (read back through the clipboard), the error box and the information
message centred and active with the focus back in the input after each, and exit code 0 after
Alt+S, after Alt+F4 handled by the desktop and after the desktop's close request. Prints what it
measured; every failure is collected and listed again at the end.

    desktop_test.py NAME PATH-TO-KALORIX
"""
import os
import shutil
import sys
import tempfile
import time

# The source tree stays as it is: no compiled modules beside the harness.
sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "../support"))
from desktop import SCREEN, Desktop, copy_for_user, eventually  # noqa: E402
from real_program import CAPTION, OUTER, PATIENCE, fail, failures  # noqa: E402
import x11_desktops  # noqa: E402

modules = [x11_desktops]
try:
    import wayland_desktops  # noqa: E402
    modules.append(wayland_desktops)
except ModuleNotFoundError as missing:
    # The Wayland desktops come in a module of their own; without it the X11 ones still run.
    if missing.name != "wayland_desktops":
        raise

# The desktops, by the name their test carries.
DESKTOPS = {kind.name: kind for module in modules for kind in vars(module).values()
            if isinstance(kind, type) and issubclass(kind, Desktop) and kind.name}

ERROR_BOX = "kalorix"  # the application title, from the executable's name
INFORMATION = "Informationen"
# Keys for the characters typed into the input.
KEY_OF = {"-": "minus", ",": "comma"}


def centred(outer):
    """Whether a window of outer geometry `outer` stands centred on the screen, to a pixel:
    Qt rounds the place and size each on its own."""
    x, y, width, height = outer
    return abs(x - (SCREEN[0] - width) // 2) <= 1 and abs(y - (SCREEN[1] - height) // 2) <= 1


def shown(outer):
    x, y, width, height = outer
    return f"{width} x {height} at +{x}+{y}"


# Where the pictures of the screen at a failure go.
PICTURES = os.environ.get("KALORIX_DESKTOP_PICTURES", os.getcwd())


class Run:
    """One start of the program on the desktop."""

    def __init__(self, desktop, program, what, shown=True):
        self.desktop, self.what = desktop, what
        self.picture = None
        self.started = time.monotonic()
        env = dict(desktop.env, LANG="de_DE.UTF-8")
        # Qt's Wayland platform leaves memory of libwayland's and of the plugins it unloads at
        # exit, which the leak check cannot tell from the program's own; on X11 it stands.
        if "ASAN_OPTIONS" in env and desktop.platform == "wayland":
            env["ASAN_OPTIONS"] += ":detect_leaks=0"
        self.process = desktop.launch([program], env)
        if shown:
            self.shown()

    def shown(self):
        """Waits for the main window to become active."""
        self.main = self.active(CAPTION)
        self.shown_after = time.monotonic() - self.started
        if not self.main:
            self.fail(f"{self.what}: no active window captioned {CAPTION!r}; windows: "
                      f"{self.desktop.windows()}")
        return self.main

    def fail(self, message):
        """A failure, and the first of this start's with a picture of the screen as it is."""
        fail(message)
        if not self.picture:
            self.picture = os.path.join(PICTURES, f"desktop-{self.desktop.name}-"
                                        f"{self.what.replace(' ', '-')}.png")
            self.desktop.screenshot(self.picture)
            print(f"the screen: {self.picture}")

    def named(self, title):
        return next((found for found in self.desktop.windows() if found.title == title), None)

    def active(self, title):
        """Waits until the program's window captioned `title` is the active one, and no other
        window of the program is open above it; that window, or None."""
        def check():
            windows = self.desktop.windows()
            found = next((w for w in windows if w.title == title and w.active), None)
            return found if found and (title != CAPTION or len(windows) == 1) else None
        return eventually(check)

    def settled(self, title, want):
        """The window captioned `title` once it has the outer geometry `want` accepts, or as it
        stands when it has not within the patience: a frame may be announced after the map, and
        until it is, the window's place and size are not its last. Also the seconds it took."""
        began = time.monotonic()
        eventually(lambda: (lambda w: w and w.framed and want(w.outer))(self.named(title)))
        return self.named(title), time.monotonic() - began

    def keys(self, *keys):
        self.desktop.type(list(keys))

    def enter(self, text):
        """Replaces the input's text with `text` and presses Enter; the focus is in the input."""
        self.keys("End", "shift+Home", *(KEY_OF.get(c, c) for c in text), "Return")

    def output(self):
        """The output field's text, copied to the clipboard from it (Tab into it selects it);
        the focus goes back into the input, two Tabs on. Each conversion here gives another
        text than the one before, so the copy shows as a change."""
        before = self.desktop.clipboard()
        self.keys("Tab", "Tab", "Tab", "Tab", "ctrl+c")
        copied = eventually(lambda: (lambda text: text != before and text)(
            self.desktop.clipboard()))
        self.keys("Tab", "Tab")
        return copied

    def converts(self, text, want, when):
        self.enter(text)
        got = self.output()
        print(f"{when}: {text} -> {got!r}")
        if got != want:
            self.fail(f"{when}: {text} converted to {got!r}, not {want!r}")

    def exit_code(self):
        try:
            return self.process.wait(PATIENCE)
        except Exception:
            self.process.kill()
            self.process.wait()
            return "still running"

    def ends_with_zero(self, how):
        code = self.exit_code()
        print(f"{how}: exit code {code}")
        if code != 0:
            self.fail(f"{how}: exit code {code}")


def in_place(outer):
    return outer[2:] == OUTER and centred(outer)


def check_main_window(run, what="main window"):
    desktop = run.desktop
    main, took = run.settled(CAPTION, in_place)
    main = main or run.main
    print(f"{what}: platform {main.platform}, active after {run.shown_after:.2f} s at "
          f"{shown(run.main.outer)}, {took:.2f} s later at {shown(main.outer)}")
    if main.platform != desktop.platform:
        run.fail(f"the program chose the platform {main.platform}, not {desktop.platform}")
    if not main.framed:
        run.fail("the desktop announced no frame for the main window")
    if main.outer[2:] != OUTER:
        run.fail(f"the main window's outer size is {main.outer[2]} x {main.outer[3]}, not "
                 f"{OUTER[0]} x {OUTER[1]}")
    if not centred(main.outer):
        run.fail(f"the main window stands at {shown(main.outer)}, not centred")
    return in_place(main.outer)


def check_box(run, title, opening, what):
    """Opens a box with the keys `opening`, checks it, closes it with Return or Escape; the
    main window must be active again after."""
    run.keys(*opening)
    box = run.active(title)
    if not box:
        run.fail(f"the {what} did not become active; windows: {run.desktop.windows()}")
        return False
    first = box
    box, took = run.settled(title, centred)
    box = box or first
    print(f"{what}: active at {shown(first.outer)}, {took:.2f} s later at {shown(box.outer)}")
    if not box.framed:
        run.fail(f"the desktop announced no frame for the {what}")
    if not centred(box.outer):
        run.fail(f"the {what} stands at {shown(box.outer)}, not centred")
    run.keys("Return" if title == ERROR_BOX else "Escape")
    if not run.active(CAPTION):
        run.fail(f"the main window is not active again after the {what}; windows: "
             f"{run.desktop.windows()}")
        return False
    return True


def check_desktop(desktop, program):
    run = Run(desktop, program, "first start")
    if run.main:
        placed = check_main_window(run)
        # A digit on the selected radio item does nothing; Tab goes on into the input. Had the
        # input had the focus at start, "3" would have gone into it.
        run.keys("3", "Tab", "7", "Return")
        got = run.output()
        print(f"3, Tab, 7, Enter at start: {got!r}")
        if got != "44,60":
            run.fail(f"3, Tab, 7, Enter at start gave {got!r}, not '44,60': the focus was not on "
                 f"the selected radio item")
        run.converts("37", "98,60", "the conversion")
        # A lone minus sign does not convert: the error box.
        run.enter("-")
        if check_box(run, ERROR_BOX, (), "error box"):
            run.converts("5", "41,00", "after the error box")
        if check_box(run, INFORMATION, ("alt+i",), "information message"):
            run.converts("10", "50,00", "after the information message")
        # Where the window stood at first it must still stand: nothing moved it later.
        now = run.named(CAPTION)
        if placed and not (now and in_place(now.outer)):
            run.fail(f"after the boxes the main window stands at "
                     f"{shown(now.outer) if now else 'nowhere'}")
        run.keys("alt+s")
    run.ends_with_zero("Alt+S")

    run = Run(desktop, program, "second start")
    if run.main:
        desktop.desktop_key("alt+F4")
    run.ends_with_zero("Alt+F4 through the desktop")

    run = Run(desktop, program, "third start")
    if run.main:
        desktop.close_request(run.main)
    run.ends_with_zero("the desktop's close request")

    # A window manager held up while the window opens has its frame known only after the
    # program has shown the window, which must come to stand at its place all the same.
    if hasattr(desktop, "held"):
        with desktop.held():
            run = Run(desktop, program, "start with the desktop held", shown=False)
            if not eventually(lambda: desktop.created(CAPTION)):
                run.fail("no window while the desktop is held")
            # Held for longer than the program waits for the desktop's word on the frame.
            time.sleep(0.5)
        if run.shown():
            check_main_window(run, "main window, the desktop held")
            run.keys("alt+s")
        run.ends_with_zero("Alt+S after the start with the desktop held")


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in DESKTOPS:
        sys.exit(f"usage: desktop_test.py {{{'|'.join(sorted(DESKTOPS))}}} PATH-TO-KALORIX")
    began = time.monotonic()
    desktop = DESKTOPS[sys.argv[1]]()
    work = tempfile.mkdtemp(prefix=f"kalorix-{desktop.name}-")
    try:
        desktop.start(work)
        print(f"--- {desktop.name}: ready after {time.monotonic() - began:.2f} s")
        program = copy_for_user(desktop, sys.argv[2])
        try:
            check_desktop(desktop, program)
        except Exception as error:
            fail(f"{type(error).__name__}: {error}")
            picture = os.path.join(PICTURES, f"desktop-{desktop.name}.png")
            desktop.screenshot(picture)
            print(f"the screen: {picture}")
        if failures:
            print(f"the program wrote: {desktop.log('program.log')[-3000:]!r}")
    except Exception as error:
        fail(f"{desktop.name} did not start: {error}")
    finally:
        desktop.stop()
        shutil.rmtree(work, ignore_errors=True)
    print(f"{desktop.name}: {time.monotonic() - began:.1f} s")
    if failures:
        print(f"{len(failures)} failed:")
        for failure in failures:
            print(f"  {failure}")
        sys.exit(1)
    print("all passed")


if __name__ == "__main__":
    main()
