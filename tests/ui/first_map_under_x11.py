#!/usr/bin/python3
"""What of the program's window reaches the screen: on an X server of its own, it watches every
top-level window from its creation and checks that the window, frame included, is mapped at its
final outer size of 327 x 220 and is never resized after that; once with openbox, which answers
the program's question for its frame before the window is mapped, and once with a window manager
that offers that question and never answers it, where the window must appear all the same.

    first_map_under_x11.py PATH-TO-KALORIX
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

from Xlib import X, Xatom, display  # noqa: E402  (only inside the X session)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../support"))
from real_program import CAPTION, OUTER, PATIENCE, fail, failures  # noqa: E402


def caption_of(screen, window):
    try:
        name = window.get_full_property(screen.intern_atom("_NET_WM_NAME"),
                                        screen.intern_atom("UTF8_STRING"))
        return name.value.decode() if name else window.get_wm_name()
    except Exception:  # the window may be gone already
        return None


def client_in(screen, window):
    """The program's window: `window` itself or the one inside the frame `window`."""
    if caption_of(screen, window) == CAPTION:
        return window
    try:
        children = window.query_tree().children
    except Exception:
        return None
    for child in children:
        found = client_in(screen, child)
        if found:
            return found
    return None


def has_focus(screen, client):
    focus = screen.get_input_focus().focus
    return not isinstance(focus, int) and focus.id == client.id


def watch(program):
    """Starts the program and follows the top-level window that first shows it, from its creation
    on: the geometry it had when mapped and every one after, until it has the focus at its final
    place. Returns (geometry at map or None, later geometries, final place)."""
    screen = display.Display()
    root = screen.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    screen.sync()
    geometry = {}  # top-level window id -> (x, y, width, height), as the server has it
    environment = dict(os.environ, LANG="de_DE.UTF-8")
    # On the X server, whatever platform the tests around it use.
    environment.pop("QT_QPA_PLATFORM", None)
    child = subprocess.Popen([program], env=environment)
    shown, client, at_map, after = None, None, None, []
    size = screen.screen().width_in_pixels, screen.screen().height_in_pixels
    centred = ((size[0] - OUTER[0]) // 2, (size[1] - OUTER[1]) // 2) + OUTER
    deadline = time.monotonic() + PATIENCE
    try:
        while time.monotonic() < deadline:
            if client and geometry[shown] == centred and has_focus(screen, client):
                break
            if not screen.pending_events():
                select.select([screen], [], [], 0.05)
                continue
            event = screen.next_event()
            if event.type == X.CreateNotify and event.parent == root:
                geometry[event.window.id] = (event.x, event.y, event.width, event.height)
            elif event.type == X.ConfigureNotify and event.window.id in geometry:
                geometry[event.window.id] = (event.x, event.y, event.width, event.height)
                if event.window.id == shown:
                    after.append(geometry[shown])
            elif event.type == X.MapNotify and shown is None and event.window.id in geometry:
                client = client_in(screen, event.window)
                if client:
                    shown = event.window.id
                    at_map = geometry[shown]
    finally:
        child.terminate()
        child.wait()
        screen.close()
    print(f"mapped at {at_map}, then {after}; final place {centred}")
    return at_map, after, centred


def start_openbox(screen, root):
    wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    check = screen.intern_atom("_NET_SUPPORTING_WM_CHECK")
    deadline = time.monotonic() + PATIENCE
    while root.get_full_property(check, Xatom.WINDOW) is None:
        if time.monotonic() > deadline:
            fail("openbox did not start")
            break
        time.sleep(0.05)
    return wm


def check_mapped_at_final_size(program, situation):
    at_map, after, centred = watch(program)
    if at_map is None:
        fail(f"{situation}: the window was never mapped")
        return
    if at_map[2:] != OUTER:
        fail(f"{situation}: mapped at {at_map[2]}x{at_map[3]}, not at its outer size "
             f"{OUTER[0]}x{OUTER[1]}")
    resized = [g for g in after if g[2:] != OUTER]
    if resized:
        fail(f"{situation}: resized after mapping: {resized}")
    if (after[-1] if after else at_map) != centred:
        fail(f"{situation}: never stood centred at {centred}")


def main():
    program = os.path.realpath(sys.argv[1])
    screen = display.Display()
    root = screen.screen().root

    print("--- openbox, which announces the frame")
    wm = start_openbox(screen, root)
    check_mapped_at_final_size(program, "openbox")
    wm.terminate()
    wm.wait()

    print("--- a window manager that offers to announce the frame and never does")
    # Only its announcements on the root window, and no frame: the window's outer size is its own.
    check = screen.intern_atom("_NET_SUPPORTING_WM_CHECK")
    supported = screen.intern_atom("_NET_SUPPORTED")
    silent = root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent)
    silent.change_property(check, Xatom.WINDOW, 32, [silent.id])
    root.change_property(check, Xatom.WINDOW, 32, [silent.id])
    root.change_property(supported, Xatom.ATOM, 32,
                         [screen.intern_atom("_NET_REQUEST_FRAME_EXTENTS")])
    screen.sync()
    check_mapped_at_final_size(program, "silent window manager")
    root.delete_property(check)
    root.delete_property(supported)
    screen.sync()

    if failures:
        print(f"{len(failures)} failed")
        return 1
    print("all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
