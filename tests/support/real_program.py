"""What the Python tests of the real program share: its caption, its outer size, how long any
one thing may take, and the failures they collect."""
import os

# The main window's caption, with the version the build gives the program.
CAPTION = f"Kalorix (V{os.environ['KALORIX_VERSION']})"
# The window's outer size, frame included.
OUTER = (327, 220)
# Seconds that any one thing may take to happen on a loaded machine; a passing run waits no
# longer than it must.
PATIENCE = 30

failures = []


def fail(message):
    print("FAIL:", message)
    failures.append(message)
