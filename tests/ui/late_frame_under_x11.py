#!/usr/bin/python3
"""The program's window and both boxes under window managers that frame a window the way KWin
and fluxbox do, as a window manager may: here a small one of the test's own, so that each does
it every time. Each offers no answer to the program's question for the frame before mapping,
maps the window and gives it the focus first, and announces the frame (_NET_FRAME_EXTENTS) only
once the program has answered two pings after that, with nothing else to tell the program. The
main window must end at its outer size of 327 x 220, frame included, and each window centred on
the screen, the boxes at the size they are shown at; and Alt+S must end the program with 0.

    late_frame_under_x11.py PATH-TO-KALORIX
"""
import os
import select
import subprocess
import sys
import time

if not os.environ.get("KALORIX_UNDER_XVFB"):
    os.environ["KALORIX_UNDER_XVFB"] = "1"
    session = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../scripts/x-session")
    os.execv(session, [session, sys.executable, os.path.abspath(__file__)] + sys.argv[1:])

from Xlib import X, Xatom, display, error  # noqa: E402  (only inside the X session)
from Xlib.protocol import event  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
from real_program import CAPTION, OUTER, PATIENCE, fail, failures  # noqa: E402

# How each window manager frames a window it maps: "tiny frame first" reparents it into a frame
# window of 1 x 1, maps both and sizes the frame only when it announces it (as KWin does);
# "frame after mapping" maps the window without a frame and reparents it into its frame only
# then (as a window manager that takes over windows already mapped does). `offers` is whether it
# lists _NET_REQUEST_FRAME_EXTENTS, which it never answers (as fluxbox does) unless `answers`
# gives the answer: "no frame first" answers that there is none and frames the window after
# mapping it all the same (as mutter 48 does while the client that draws its frames is at work).
CASES = [
    {"name": "tiny frame first", "offers": False, "extents": (0, 0, 37, 0)},
    {"name": "frame after mapping", "offers": True, "extents": (1, 1, 20, 4)},
    {"name": "no frame first", "offers": True, "answers": (0, 0, 0, 0), "extents": (0, 0, 37, 0)},
]


class Client:
    def __init__(self, window):
        self.window = window
        self.frame = None
        self.framed = False  # whether the frame is announced and sized
        geometry = window.get_geometry()
        self.place = [geometry.x, geometry.y, geometry.width, geometry.height]
        self.pings = 0
        self.expected_unmaps = 0


class WindowManager:
    def __init__(self, case):
        self.case = case
        self.left, self.right, self.top, self.bottom = case["extents"]
        self.d = display.Display()
        self.root = self.d.screen().root
        self.atom = self.d.intern_atom
        self.clients = {}
        self.ping_time = 0
        self.root.change_attributes(
            event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        supported = [self.atom(name) for name in
                     ("_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK", "_NET_FRAME_EXTENTS",
                      "_NET_ACTIVE_WINDOW", "_NET_WM_PING", "_NET_WM_NAME")]
        if case["offers"]:
            supported.append(self.atom("_NET_REQUEST_FRAME_EXTENTS"))
        self.check = self.root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent)
        for window in (self.check, self.root):
            window.change_property(self.atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32,
                                   [self.check.id])
        self.root.change_property(self.atom("_NET_SUPPORTED"), Xatom.ATOM, 32, supported)
        self.d.sync()

    def close(self):
        self.root.delete_property(self.atom("_NET_SUPPORTING_WM_CHECK"))
        self.root.delete_property(self.atom("_NET_SUPPORTED"))
        self.d.close()

    def focus(self, client):
        self.d.set_input_focus(client.window, X.RevertToParent, X.CurrentTime)
        self.root.change_property(self.atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW, 32,
                                  [client.window.id])

    def ping(self, client):
        self.ping_time += 1
        message = event.ClientMessage(
            window=client.window, client_type=self.atom("WM_PROTOCOLS"),
            data=(32, [self.atom("_NET_WM_PING"), self.ping_time, client.window.id, 0, 0]))
        client.window.send_event(message)

    def tell_place(self, client):
        x, y, width, height = client.place
        client.window.send_event(event.ConfigureNotify(
            window=client.window, event=client.window, above_sibling=X.NONE, x=x, y=y,
            width=width, height=height, border_width=0, override=0),
            event_mask=X.StructureNotifyMask)

    def new_frame(self, x, y, width, height):
        return self.root.create_window(
            x, y, width, height, 0, X.CopyFromParent,
            event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)

    def size_frame(self, client):
        x, y, width, height = client.place
        client.frame.configure(x=x - self.left, y=y - self.top,
                               width=width + self.left + self.right,
                               height=height + self.top + self.bottom)
        client.window.configure(x=self.left, y=self.top, width=width, height=height)

    def map(self, window):
        client = self.clients.setdefault(window.id, Client(window))
        if self.case["name"] == "tiny frame first":
            client.frame = self.new_frame(0, 0, 1, 1)
            client.window.reparent(client.frame, 0, 0)
            client.window.map()
            client.frame.map()
        else:
            client.window.map()
        self.focus(client)
        self.ping(client)

    def announce(self, client):
        x, y, width, height = client.place
        if client.frame is None:
            client.frame = self.new_frame(x - self.left, y - self.top, 1, 1)
            client.expected_unmaps += 1
            client.window.reparent(client.frame, self.left, self.top)
            client.frame.map()
        client.window.change_property(self.atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL, 32,
                                      [self.left, self.right, self.top, self.bottom])
        client.framed = True
        self.size_frame(client)
        self.tell_place(client)
        self.focus(client)

    def configure(self, request):
        client = self.clients.get(request.window.id)
        if client is None or client.frame is None:
            values = {name: getattr(request, name) for name, bit in
                      (("x", X.CWX), ("y", X.CWY), ("width", X.CWWidth),
                       ("height", X.CWHeight)) if request.value_mask & bit}
            request.window.configure(**values)
            if client:
                geometry = request.window.get_geometry()
                client.place = [geometry.x, geometry.y, geometry.width, geometry.height]
            return
        # The position asked for is the client's own, as the program's windows ask.
        for index, (name, bit) in enumerate((("x", X.CWX), ("y", X.CWY), ("width", X.CWWidth),
                                             ("height", X.CWHeight))):
            if request.value_mask & bit:
                client.place[index] = getattr(request, name)
        if client.framed:
            self.size_frame(client)
        else:
            x, y, width, height = client.place
            client.window.configure(width=width, height=height)
        self.tell_place(client)

    def unmapped(self, window):
        client = self.clients.get(window.id)
        if client is None:
            return
        if client.expected_unmaps:
            client.expected_unmaps -= 1
            return
        del self.clients[window.id]
        if client.frame is not None:
            # The program may have destroyed the window already.
            window.reparent(self.root, *client.place[:2], onerror=error.CatchError())
            client.frame.destroy()
        if self.clients:
            self.focus(list(self.clients.values())[-1])

    def handle(self, e):
        if e.type == X.MapRequest:
            self.map(e.window)
        elif e.type == X.ConfigureRequest:
            self.configure(e)
        elif e.type == X.UnmapNotify:
            self.unmapped(e.window)
        elif e.type == X.DestroyNotify:
            self.unmapped(e.window)
        elif e.type == X.ClientMessage and e.client_type == self.atom("WM_PROTOCOLS"):
            # A pong: the program has taken in all it was sent before the ping.
            client = self.clients.get(e.data[1][2])
            if client and not client.framed:
                client.pings += 1
                if client.pings < 2:
                    self.ping(client)
                else:
                    self.announce(client)
        elif e.type == X.ClientMessage and e.client_type == \
                self.atom("_NET_REQUEST_FRAME_EXTENTS") and "answers" in self.case:
            e.window.change_property(self.atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL, 32,
                                     list(self.case["answers"]))
        elif e.type == X.ClientMessage and e.client_type == self.atom("_NET_ACTIVE_WINDOW"):
            client = self.clients.get(e.window.id)
            if client:
                self.focus(client)

    def run_until(self, done):
        """Manages the windows until `done()` holds, for up to PATIENCE seconds; returns whether
        it came to hold."""
        deadline = time.monotonic() + PATIENCE
        while time.monotonic() < deadline:
            self.d.sync()
            while self.d.pending_events():
                try:
                    self.handle(self.d.next_event())
                except Exception as error:  # a window gone while being managed
                    print("window manager:", error)
            self.d.flush()
            if done():
                return True
            select.select([self.d], [], [], 0.05)
        return done()

    def named(self, name):
        for client in self.clients.values():
            try:
                value = client.window.get_full_property(self.atom("_NET_WM_NAME"),
                                                        self.atom("UTF8_STRING"))
            except Exception:
                continue
            if value and value.value.decode() == name:
                return client
        return None

    def outer(self, client):
        """The outer geometry of `client` as the X server has it: its place on the screen and
        the frame it announced."""
        geometry = client.window.get_geometry()
        corner = client.window.translate_coords(self.root, 0, 0)
        extents = client.window.get_full_property(self.atom("_NET_FRAME_EXTENTS"),
                                                  Xatom.CARDINAL)
        left, right, top, bottom = extents.value if extents else (0, 0, 0, 0)
        return (geometry.width + left + right, geometry.height + top + bottom,
                -corner.x - left, -corner.y - top)


def centred(wm, outer):
    screen = wm.d.screen()
    return (outer[2], outer[3]) == ((screen.width_in_pixels - outer[0]) // 2,
                                    (screen.height_in_pixels - outer[1]) // 2)


def check_window(wm, case, name, size=None):
    """Waits until the window `name` is framed and stands centred, at `size` if given."""
    def standing():
        client = wm.named(name)
        if client is None or not client.framed:
            return False
        outer = wm.outer(client)
        return centred(wm, outer) and (size is None or outer[:2] == size)
    if wm.run_until(standing):
        print(f"{case}: {name} at {wm.outer(wm.named(name))}")
        return True
    client = wm.named(name)
    fail(f"{case}: {name} " + (f"stands at {wm.outer(client)} (w x h + x + y)" if client
                               else "never shown"))
    return False


def key(keys):
    subprocess.run(["xdotool", "key", keys], check=True)


def run_case(program, case):
    print("---", case["name"])
    wm = WindowManager(case)
    environment = dict(os.environ, LANG="de_DE.UTF-8")
    environment.pop("QT_QPA_PLATFORM", None)
    child = subprocess.Popen([program], env=environment)
    try:
        check_window(wm, case["name"], CAPTION, OUTER)
        # Enter converts the empty input, which opens the error box.
        for keys, box in (("Return", "kalorix"), ("alt+i", "Informationen")):
            key(keys)
            check_window(wm, case["name"], box)
            key("Escape")
            if not wm.run_until(lambda: wm.named(box) is None):
                fail(f"{case['name']}: the box {box} stayed open")
        key("alt+s")
        if wm.run_until(lambda: child.poll() is not None):
            if child.returncode != 0:
                fail(f"{case['name']}: exit code {child.returncode} after Alt+S")
        else:
            fail(f"{case['name']}: Alt+S did not end the program")
    finally:
        if child.poll() is None:
            child.kill()
        child.wait()
        wm.close()


def main():
    program = os.path.realpath(sys.argv[1])
    for case in CASES:
        run_case(program, case)
    if failures:
        print(f"{len(failures)} failed")
        return 1
    print("all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
