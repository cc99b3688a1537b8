#!/usr/bin/python3
"""What Orca, Debian's screen reader, says while a user works the real program.

Starts the same X server, buses and window manager as screen_reader_test.py, then Orca with a
debug log and no speech server (it still logs every line it would speak), then the program, and
drives a whole session with xdotool: start, a Tab round, a conversion, the result, the way back
into the input field, an error box, the information message and Alt+S. The lines Orca speaks
after each step's keys must be exactly the expected ones, and nothing may follow them before the
next step. It prints what it hears at each step.

    orca_test.py PATH-TO-KALORIX PATH-TO-AT-SPI-BUS-LAUNCHER [--log FILE]

--log keeps Orca's debug log. Only one Orca may run per user at a time; CTest keeps this test
apart from any other that runs one, and it never asks Orca to replace another.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_reader_test import (INFORMATION_TEXT, WAIT, Failure, Processes,  # noqa: E402
                                ScreenReader, invalid_number_text, start_environment, wait_for)

# Orca's preferences for the test: its debug log written line by line, so that each line is in
# the file by the time Orca has spoken it.
CUSTOMIZATIONS = """\
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
"""

# How long to wait for another test's Orca to end.
ORCA_WAIT = 200.0

# The line with which Orca's log ends its handling of an insertion of text.
INSERTION_HANDLED = "^^^^^ PROCESS OBJECT EVENT object:text-changed:insert ^^^^^"

# A record of speech; the lines of a text that runs over several follow it, indented.
RECORD = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)$")
CONTINUATION = " " * 18
# A record's text ends at the quote before the voice Orca names: `<text>' voice=... {...}`.
VOICE = re.compile(r"'(?: voice=\w+)? ?\{")

# Each step: what it does, the xdotool keys, and every line Orca says after them (or one of
# a few, where a tuple names them), and how many insertions of text Orca must have handled
# before the next step, where it echoes a key before it handles what the key typed. A key whose
# consequence Orca speaks ends its step: Orca echoes the next key before it has spoken that.
SESSION = [
    ("start", [], ["Kalorix (V1.0) Rahmen.", "Grad-Auswahl Panel.", "°C in °F.",
                   "ausgewählt Radioknopf"]),
    ("Tab into the empty input field", ["Tab"], ["Tab", "Grad-Eingabe: Text."]),
    ("Tab onto Berechnen", ["Tab"], ["Tab", "Berechnen Druckknopf."]),
    ("Tab onto Information", ["Tab"], ["Tab", "Information Druckknopf."]),
    ("Tab onto Schließen", ["Tab"], ["Tab", "Schließen Druckknopf."]),
    ("Tab into the empty output field", ["Tab"], ["Tab", "Grad-Ausgabe: nur lesbar Text."]),
    ("Tab onto the radio group", ["Tab"],
     ["Tab", "Grad-Auswahl Panel.", "°C in °F.", "ausgewählt Radioknopf"]),
    ("Tab into the input field", ["Tab"], ["Tab", "Grad-Eingabe: Text."]),
    ("37", ["3", "7"], ["3", "7"], 2),
    ("Enter", ["Return"], ["Enter"]),
    ("Tab onto Berechnen", ["Tab"], ["Tab", "Berechnen Druckknopf."]),
    ("Tab onto Information", ["Tab"], ["Tab", "Information Druckknopf."]),
    ("Tab onto Schließen", ["Tab"], ["Tab", "Schließen Druckknopf."]),
    ("Tab into the output field holding the result", ["Tab"],
     ["Tab", "Grad-Ausgabe: nur lesbar Text.", "98,60 ausgewählt."]),
    ("Tab onto the radio group", ["Tab"],
     ["Tab", "Text ist nicht mehr ausgewählt.", "Grad-Auswahl Panel.", "°C in °F.",
      "ausgewählt Radioknopf"]),
    ("Tab into the input field holding 37, all of it selected", ["Tab"],
     ["Tab", "Grad-Eingabe: Text.", "37 ausgewählt."]),
    # Which of the two Orca says depends on the order in which it takes in the field's events.
    ("minus in place of 37", ["minus"],
     ["Bindestrich", ("Auswahl gelöscht.", "Text ist nicht mehr ausgewählt.")]),
    ("Enter: the error box", ["Return"],
     ["Enter", "Alarm kalorix.", invalid_number_text("-"), "OK Druckknopf."]),
    ("Enter: back in the input field", ["Return"],
     ["Enter", "Kalorix (V1.0) Rahmen.", "Grad-Eingabe: Text.", "-"]),
    ("Alt+I: the information message", ["alt+i"],
     ["Alt links", "i", "Informationen Dialog " + INFORMATION_TEXT + ".", "OK Druckknopf."]),
    ("Escape: back in the input field", ["Escape"],
     ["Escape", "Kalorix (V1.0) Rahmen.", "Grad-Eingabe: Text.", "-"]),
]


def other_orcas():
    """Whether an Orca of this user runs, as Orca itself asks before it starts."""
    return subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                          capture_output=True, timeout=WAIT).returncode == 0


class Orca:
    """Orca, started with a log of its own, and what it has said so far."""

    def __init__(self, processes, env, folder):
        self.log_path = os.path.join(folder, "orca.log")
        prefs = os.path.join(folder, "orca-prefs")
        os.makedirs(prefs)
        open(os.path.join(prefs, "__init__.py"), "w").close()
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as file:
            file.write(CUSTOMIZATIONS)
        home = os.path.join(folder, "home")
        os.makedirs(home)
        orca_env = dict(env, HOME=home, LANG="de_DE.UTF-8", SPEECHD_CMD="/bin/false",
                        XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"))
        for variable in ("LC_ALL", "LC_MESSAGES", "LANGUAGE"):
            orca_env.pop(variable, None)
        # Orca refuses to start beside another of the same user, which may be another test's
        # on this machine: it waits for that one to end and tries again.
        deadline = time.monotonic() + ORCA_WAIT
        while True:
            wait_for("no other Orca of this user running", lambda: not other_orcas(),
                     timeout=max(deadline - time.monotonic(), 1.0))
            orca = processes.start(["orca", "-u", prefs, "--debug-file", self.log_path],
                                   orca_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for("Orca started or given up",
                     lambda: "ORCA: Starting" in self.log() or orca.poll() is not None,
                     timeout=max(deadline - time.monotonic(), WAIT))
            if orca.poll() is None:
                return
            if time.monotonic() > deadline:
                raise Failure(f"Orca did not start within {ORCA_WAIT:g} s")

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as file:
                return file.read()
        except FileNotFoundError:
            return ""

    def spoken(self):
        """Every line Orca has spoken, in order."""
        records, current = [], None
        for line in self.log().splitlines():
            match = RECORD.match(line)
            if match:
                if current is not None:
                    records.append(current)
                current = match.group(1)
            elif current is not None and line.startswith(CONTINUATION):
                current += "\n" + line[len(CONTINUATION):]
            elif current is not None:
                records.append(current)
                current = None
        if current is not None:
            records.append(current)
        return [utterance_of(record) for record in records]


def utterance_of(record):
    """The spoken text of a record, without the blanks around it."""
    voice = VOICE.search(record)
    return (record[:voice.start()] if voice else record.rstrip().removesuffix("'")).strip()


def said(heard, lines):
    """Whether `heard` is `lines`, one of the alternatives wherever a tuple offers some."""
    return len(heard) == len(lines) and all(
        spoken in line if isinstance(line, tuple) else spoken == line
        for spoken, line in zip(heard, lines))


def run(program, bus_launcher, log_copy):
    processes = Processes()
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        runtime_dir = os.path.join(folder, "runtime")
        os.mkdir(runtime_dir, 0o700)
        orca = None
        try:
            env = start_environment(processes, runtime_dir, bus_launcher)
            orca = Orca(processes, env, folder)
            reader = ScreenReader(env)
            program_env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="de_DE.UTF-8")
            for variable in ("LC_ALL", "LC_NUMERIC", "LANGUAGE"):
                program_env.pop(variable, None)
            # The first step's lines come as the program starts.
            mark = len(orca.spoken())
            kalorix = processes.start([program], program_env)
            reader.attach(kalorix.pid)
            previous = None
            for name, keys, lines, *inserts in SESSION:
                handled = orca.log().count(INSERTION_HANDLED)
                if previous:
                    mark = len(orca.spoken())
                if previous and orca.spoken()[previous[0]:] != previous[1]:
                    failures.append(f"after the step before {name!r} Orca also said "
                                    f"{orca.spoken()[previous[0] + len(previous[1]):]}")
                if keys:
                    reader.key(*keys)
                heard = []

                def complete():
                    heard[:] = orca.spoken()[mark:]
                    return len(heard) >= len(lines)

                try:
                    wait_for(f"{name}: {len(lines)} lines spoken", complete)
                except Failure:
                    pass
                if inserts:
                    wait_for(f"{name}: Orca handled {inserts[0]} insertions",
                             lambda: orca.log().count(INSERTION_HANDLED) - handled >= inserts[0])
                print(f"--- {name}: {heard}")
                if not said(heard, lines):
                    failures.append(f"{name}: Orca said {heard}, not {lines}")
                previous = (mark, heard[:])
            reader.key("alt+s")
            try:
                code = kalorix.wait(timeout=WAIT)
            except subprocess.TimeoutExpired:
                raise Failure("Alt+S did not end the program")
            if code != 0:
                failures.append(f"the program ended with exit code {code}")
        except Failure as failure:
            failures.append(str(failure))
        finally:
            processes.stop_all()
            if log_copy and orca:
                shutil.copyfile(orca.log_path, log_copy)
    for failure in failures:
        print(f"FAIL: {failure}")
    print(f"{len(failures)} failed" if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="What Orca says while the program is used.")
    parser.add_argument("program")
    parser.add_argument("bus_launcher")
    parser.add_argument("--log", help="keep Orca's debug log in this file")
    arguments = parser.parse_args()
    sys.exit(run(os.path.realpath(arguments.program), arguments.bus_launcher, arguments.log))
