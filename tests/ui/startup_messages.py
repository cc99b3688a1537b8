#!/usr/bin/python3
"""Prints the startup-notification messages sent on the X display, one a line, as launchers and
task bars read them: the client messages _NET_STARTUP_INFO_BEGIN and _NET_STARTUP_INFO on the root
window, 20 bytes each, joined up to the closing zero byte. Prints "listening" once it listens, and
ends after the first "remove:" message or when SECONDS have passed without one (exit code 1).

    startup_messages.py SECONDS
"""
import sys
import time

from Xlib import X, display

seconds = float(sys.argv[1])
connection = display.Display()
root = connection.screen().root
begin = connection.intern_atom("_NET_STARTUP_INFO_BEGIN")
more = connection.intern_atom("_NET_STARTUP_INFO")
# Senders address the root window with this mask, as the startup-notification rules ask.
root.change_attributes(event_mask=X.PropertyChangeMask)
connection.sync()
print("listening", flush=True)

# The message being put together for each sending window.
pieces = {}
deadline = time.monotonic() + seconds
while time.monotonic() < deadline:
    if not connection.pending_events():
        time.sleep(0.01)
        continue
    event = connection.next_event()
    if event.type != X.ClientMessage or event.client_type not in (begin, more):
        continue
    if event.client_type == begin:
        pieces[event.window.id] = b""
    elif event.window.id not in pieces:
        continue
    data = bytes(event.data[1])
    message = pieces[event.window.id] + data.split(b"\0")[0]
    if b"\0" in data:
        del pieces[event.window.id]
        text = message.decode("utf-8", "replace")
        print(text, flush=True)
        if text.startswith("remove:"):
            sys.exit(0)
    else:
        pieces[event.window.id] = message
sys.exit(1)
