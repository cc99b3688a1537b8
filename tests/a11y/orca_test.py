#!/usr/bin/python3
"""What Orca, Debian's screen reader, says while a user works the real program.

Starts the same X server, buses and window manager as screen_reader_test.py, then Orca with a
debug log and no speech server (it still logs every line it would speak), then the program, and
drives a whole session with xdotool: start, a Tab round, a conversion, the result, the way back
into the input field, an error box, the information message and Alt+S. After each step's keys
Orca must echo each key and say what the step names (a control's name and role, its state, a
text), each in a wording that the running Orca release is known to use (PHRASINGS), nothing
more, nothing twice and nothing left out, and nothing may follow before the next step. It
prints what it hears at each step.

    orca_test.py PATH-TO-KALORIX PATH-TO-AT-SPI-BUS-LAUNCHER [--log FILE]

--log keeps Orca's debug log. Only one Orca may run per user at a time; CTest keeps this test
apart from any other that runs one, and it never asks Orca to replace another.
"""

import argparse
import itertools
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from collections import Counter

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screen_reader_test import (CAPTION, INFORMATION_TEXT, WAIT, Failure,  # noqa: E402
                                Processes, ScreenReader, ended_by_alt_s,
                                in_a_session_of_its_own, invalid_number_text,
                                start_environment, wait_for)

# Orca's preferences for the test: its debug log written line by line, so that each line is in
# the file by the time Orca has spoken it.
CUSTOMIZATIONS = """\
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
"""

# Orca's setting "speak position in group", off unless the user turns it on.
POSITION_SPEAKING = """\
import orca.settings
orca.settings.enablePositionSpeaking = True
"""

# How long to wait for another test's Orca to end.
ORCA_WAIT = 200.0

# What Orca says, by what it means, for each Orca release of a supported Debian (43 in Debian
# 12, 48 in Debian 13): every wording that release is known to use, with the step's names and
# texts in the braces. Words are compared without Orca's sentence marks and without the way it
# splits them into utterances; a key's echo is one utterance, "key " and xdotool's name for it.
PHRASINGS = {
    "key Tab": {43: ["Tab"], 48: ["Tab"]},
    "key Return": {43: ["Enter"], 48: ["Enter"]},
    "key Escape": {43: ["Escape"], 48: ["Escape"]},
    "key alt": {43: ["Alt links"], 48: ["Alt links"]},
    "key i": {43: ["i"], 48: ["i"]},
    "key 3": {43: ["3"], 48: ["3"]},
    "key 7": {43: ["7"], 48: ["7"]},
    "key b": {43: ["b"], 48: ["b"]},
    "key space": {43: ["Leerzeichen"], 48: ["Leerzeichen"]},
    # Orca echoes the modifier of a combination, not the key it modifies.
    "key shift+Tab": {43: ["Umschalt links"], 48: ["Umschalt links"]},
    # Orca echoes no arrow keys unless the user asks for them.
    "key Down": {43: [], 48: []},
    # Orca's "where am I" key: Orca 43 echoes it as the key it also is, Orca 48 not at all.
    "key KP_Enter": {43: ["Enter"], 48: []},
    # Orca 48 echoes the character and leaves its name to the speech server.
    "key minus": {43: ["Bindestrich"], 48: ["-"]},
    "window": {43: ["{name} Rahmen"], 48: ["{name} Rahmen"]},
    # The window as the focus comes back to it from a box. Orca 48 names it as the place of the
    # control that gets the focus; when it takes in the key that closed the box only once the
    # window is active again (on a busy machine), it announces the window itself first.
    "window again": {43: ["{name} Rahmen"], 48: ["{name}", "{name} Rahmen"]},
    "input field": {43: ["{label} Text"], 48: ["{label} Text"]},
    "read-only field": {43: ["{label} nur lesbar Text"], 48: ["{label} nur lesbar Text"]},
    "push button": {43: ["{name} Druckknopf"], 48: ["{name} Knopf"]},
    # The focus entering the radio group on its checked item. Orca 48 names the group as the
    # panel the item lies in and then once more as the item's group, which it takes from the
    # nearest named panel; Orca 43 names an item's group only from a "labelled by" relation, and
    # the program gives its items none (radio_item_accessible.h), so that it says it once.
    "checked radio item entered": {
        43: ["{group} Panel {item} ausgewählt Radioknopf"],
        48: ["{group} Panel {group} {item} ausgewählt Radioknopf"]},
    # An item's position in its group, which Orca says on the focus only with its setting
    # "speak position in group" on, in "where am I" always.
    "position": {43: ["{index} von {total}"], 48: ["{index} von {total}"]},
    # "Where am I" on a radio item: the group, the item, its role, its state and its position.
    # The next item of the group, which the arrow key checks and focuses. Orca 48 names the
    # group again.
    "next radio item checked": {43: ["{item} ausgewählt Radioknopf"],
                                48: ["{group} {item} ausgewählt Radioknopf"]},
    # "Where am I" on a radio item: the group, the item, its role, its state and its position.
    # Orca 43 takes the position only from an AT-SPI "member of" relation, one that Qt 6.4's
    # bridge does not pass on (it passes on four kinds of relation, none of them that), so it
    # leaves the position out; Orca 48 counts the item's siblings of the same role.
    "radio item where am I": {
        43: ["{group} {item} Radioknopf ausgewählt"],
        48: ["{group} {item} ausgewählt Radioknopf {index} von {total}"]},
    "selected text": {43: ["{text} ausgewählt"], 48: ["{text} ausgewählt"]},
    # The result of a conversion, which appears in the output field while the focus stays where
    # it was: for Orca 43 the program shows it as a notification, whose role Orca names first,
    # for Orca 48 it announces it.
    "result": {43: ["Benachrichtigung {text}"], 48: ["{text}"]},
    # Which of the two Orca 43 says depends on the order in which it takes in the field's events.
    "selection typed over": {43: ["Auswahl gelöscht", "Text ist nicht mehr ausgewählt"],
                             48: ["Text ist nicht mehr ausgewählt"]},
    "field text": {43: ["{text}"], 48: ["{text}"]},
    "alert": {43: ["Alarm {name} {text}"], 48: ["Alarm {name} {text}"]},
    "dialog": {43: ["{name} Dialog {text}"], 48: ["{name} Dialog {text}"]},
}

# A record of speech; the lines of a text that runs over several follow it, indented.
RECORD = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*)$")
CONTINUATION = " " * 18
# A record's text ends at the quote before the voice Orca names: `<text>' voice=... {...}`.
VOICE = re.compile(r"'(?: voice=\w+)? ?\{")

# The lines around Orca's handling of one event from the program, and the event's source within
# them: Orca 43 writes "vvvvv PROCESS OBJECT EVENT object:text-changed:insert vvvvv", the source
# as "app.name='kalorix' name='Grad-Eingabe:' role='text'", and the same line with ^^^^^ once it
# is done; Orca 48 "vvvvv START PRIORITY-4 OBJECT EVENT OBJECT:TEXT-CHANGED:INSERT (queue size:
# 1) vvvvv", "app='kalorix (Qt 6.8.2)' name='Grad-Eingabe:' role='text'" and "^^^^^ FINISHED
# PRIORITY-4 OBJECT EVENT OBJECT:TEXT-CHANGED:INSERT ^^^^^".
EVENT_START = re.compile(r"^vvvvv (?:PROCESS|START PRIORITY-\d+) OBJECT EVENT (\S+) .*vvvvv$")
EVENT_END = re.compile(r"^\^{5} (?:PROCESS|FINISHED PRIORITY-\d+) OBJECT EVENT (\S+) \^{5}$")
EVENT_SOURCE = re.compile(r" name='(.*?)' role=")

TITLE = CAPTION
ENTRY, OUTPUT = "Grad-Eingabe:", "Grad-Ausgabe:"


def say(meaning, **fields):
    """What Orca is to say: an entry of PHRASINGS with its names and texts."""
    return meaning, fields


def step(name, keys, said, handled=()):
    """A step: its name, the xdotool keys it types, what Orca says besides their echoes, and
    the events (kind, source's name, count) that Orca must have handled before the next step,
    where it handles an event after it has spoken the step's lines and the event changes what
    it says later."""
    return name, keys, said, handled


ENTERING_GROUP = say("checked radio item entered", group="Grad-Auswahl", item="°C in °F")
RESULT = say("result", text="98,60")

# Orca echoes each key before it speaks what the key brings about, or, Orca 48, which hears the
# keys from the X server while the program handles them, also after. A key whose consequence
# Orca speaks ends its step: Orca may echo the next key before it has spoken that.
SESSION = [
    step("start", [], [say("window", name=TITLE), ENTERING_GROUP]),
    step("Tab into the empty input field", ["Tab"], [say("input field", label=ENTRY)]),
    step("Tab onto Berechnen", ["Tab"], [say("push button", name="Berechnen")]),
    step("Tab onto Information", ["Tab"], [say("push button", name="Information")]),
    step("Tab onto Schließen", ["Tab"], [say("push button", name="Schließen")]),
    step("Tab into the empty output field", ["Tab"], [say("read-only field", label=OUTPUT)]),
    step("Tab onto the radio group", ["Tab"], [ENTERING_GROUP]),
    step("Tab into the input field", ["Tab"], [say("input field", label=ENTRY)]),
    # Orca echoes a typed key before it handles the text the key typed.
    step("37", ["3", "7"], [], [("object:text-changed:insert", ENTRY, 2)]),
    step("Enter: the result", ["Return"], [RESULT]),
    step("Tab onto Berechnen", ["Tab"], [say("push button", name="Berechnen")]),
    step("Space on Berechnen: the result", ["space"], [RESULT]),
    step("Tab onto Information", ["Tab"], [say("push button", name="Information")]),
    step("Tab onto Schließen", ["Tab"], [say("push button", name="Schließen")]),
    # The selection Orca keeps of a field, from which it tells what became of the selection
    # later, is the one the field had when Orca handled the field's report of it.
    step("Tab into the output field holding the result", ["Tab"],
         [say("read-only field", label=OUTPUT), say("selected text", text="98,60")],
         [("object:text-selection-changed", OUTPUT, 1)]),
    # A field that is left drops its selection, which is not news.
    step("Tab from the output field onto the radio group", ["Tab"], [ENTERING_GROUP]),
    step("B on the radio item: the result", ["b"], [RESULT]),
    step("where am I on the radio item", ["KP_Enter"],
         [say("radio item where am I", group="Grad-Auswahl", item="°C in °F", index=1,
              total=2)]),
    step("Tab into the input field holding 37, all of it selected", ["Tab"],
         [say("input field", label=ENTRY), say("selected text", text="37")],
         [("object:text-selection-changed", ENTRY, 1)]),
    step("Tab from the input field onto Berechnen", ["Tab"],
         [say("push button", name="Berechnen")]),
    step("Shift+Tab back into the input field", ["shift+Tab"],
         [say("input field", label=ENTRY), say("selected text", text="37")],
         [("object:text-selection-changed", ENTRY, 1)]),
    step("Shift+Tab from the input field onto the radio group", ["shift+Tab"],
         [ENTERING_GROUP]),
    step("Tab into the input field holding 37, all of it selected", ["Tab"],
         [say("input field", label=ENTRY), say("selected text", text="37")],
         [("object:text-selection-changed", ENTRY, 1)]),
    step("minus in place of 37", ["minus"], [say("selection typed over")],
         [("object:text-selection-changed", ENTRY, 1)]),
    step("Enter: the error box", ["Return"],
         [say("alert", name="kalorix", text=invalid_number_text("-")),
          say("push button", name="OK")]),
    step("Enter: back in the input field", ["Return"],
         [say("window again", name=TITLE), say("input field", label=ENTRY),
          say("field text", text="-")]),
    step("Alt+I: the information message", ["alt+i"],
         [say("dialog", name="Informationen", text=INFORMATION_TEXT),
          say("push button", name="OK")]),
    step("Escape: back in the input field", ["Escape"],
         [say("window again", name=TITLE), say("input field", label=ENTRY),
          say("field text", text="-")]),
]


# With Orca's setting "speak position in group" on: the radio items' position as the focus
# reaches them.
POSITION_SESSION = [
    step("start", [], [say("window", name=TITLE), ENTERING_GROUP,
                       say("position", index=1, total=2)]),
    step("Down onto the other item", ["Down"],
         [say("next radio item checked", group="Grad-Auswahl", item="°F in °C"),
          say("position", index=2, total=2)]),
]


def orca_release():
    """The major version of the Orca that runs the test."""
    version = subprocess.run(["orca", "--version"], capture_output=True, text=True,
                             stdin=subprocess.DEVNULL, timeout=WAIT).stdout
    match = re.search(r"(\d+)\.\d+", version)
    if not match:
        raise Failure(f"Orca gives no version: {version!r}")
    return int(match.group(1))


def wordings(meaning, fields, release):
    """The wordings of `meaning` known for `release`; for a release not in PHRASINGS, those of
    every release."""
    known = PHRASINGS[meaning]
    texts = (known[release] if release in known
             else [text for texts in known.values() for text in texts])
    return list(dict.fromkeys(text.format(**fields) for text in texts))


def words(text):
    """The words of a text, without the sentence marks Orca adds or leaves out."""
    return [word for word in (word.rstrip(".") for word in text.split()) if word]


def echoes(keys):
    """The echo of each key that the xdotool keys press, in order: a combination's own, where
    PHRASINGS has one, else that of each of its keys."""
    return [echo for key in keys
            for echo in ([f"key {key}"] if f"key {key}" in PHRASINGS
                         else [f"key {part}" for part in key.split("+")])]


def expected(keys, said, release):
    """What Orca is to say in a step: the echoes, each with its wordings, and every wording of
    the rest as a list of words."""
    echo = [texts for texts in (wordings(key, {}, release) for key in echoes(keys)) if texts]
    rest = [sum((words(text) for text in choice), [])
            for choice in itertools.product(*(wordings(meaning, fields, release)
                                              for meaning, fields in said))]
    return echo, rest


def heard_as(heard, echo, rest):
    """Whether `heard`, the utterances of a step, are the echoes in order, each alone and
    anywhere among the rest, and the rest one of its wordings."""
    for places in itertools.combinations(range(len(heard)), len(echo)):
        if all(words(heard[place]) in [words(text) for text in texts]
               for place, texts in zip(places, echo)):
            others = sum((words(heard[i]) for i in range(len(heard)) if i not in places), [])
            if others in rest:
                return True
    return False


def described(echo, rest):
    return (f"the echoes {[' / '.join(texts) for texts in echo]} and "
            f"{' / '.join(repr(' '.join(choice)) for choice in rest)}")


def other_orcas():
    """Whether an Orca of this user runs, as Orca itself asks before it starts."""
    return subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                          capture_output=True, timeout=WAIT).returncode == 0


class Orca:
    """Orca, started with a log of its own, and what it has said so far."""

    def __init__(self, processes, env, folder, customizations):
        self.log_path = os.path.join(folder, "orca.log")
        prefs = os.path.join(folder, "orca-prefs")
        os.makedirs(prefs)
        open(os.path.join(prefs, "__init__.py"), "w").close()
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as file:
            file.write(customizations)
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
                self.process = orca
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

    def handled(self):
        """How many events Orca has handled, by kind and source's name."""
        done, current = Counter(), None
        for line in self.log().splitlines():
            start = EVENT_START.match(line)
            if start:
                current = [start.group(1).lower(), None]
                continue
            if current is None:
                continue
            if current[1] is None:
                source = EVENT_SOURCE.search(line)
                if source:
                    current[1] = source.group(1)
            end = EVENT_END.match(line)
            if end and end.group(1).lower() == current[0]:
                done[tuple(current)] += 1
                current = None
        return done


def utterance_of(record):
    """The spoken text of a record, without the blanks around it."""
    voice = VOICE.search(record)
    return (record[:voice.start()] if voice else record.rstrip().removesuffix("'")).strip()


# Each session with the preferences its Orca starts with.
SESSIONS = [("", SESSION, CUSTOMIZATIONS),
            ("position speaking on", POSITION_SESSION, CUSTOMIZATIONS + POSITION_SPEAKING)]


def run_session(processes, env, reader, orca, program, session, release, failures):
    """Starts the program, drives `session` and ends the program with Alt+S."""
    program_env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="de_DE.UTF-8")
    for variable in ("LC_ALL", "LC_NUMERIC", "LANGUAGE"):
        program_env.pop(variable, None)
    # The first step's lines come as the program starts.
    mark = len(orca.spoken())
    kalorix = processes.start([program], program_env)
    reader.attach(kalorix.pid)
    previous = None

    def nothing_more(before):
        if previous and orca.spoken()[previous[0]:] != previous[1]:
            failures.append(f"after the step before {before} Orca also said "
                            f"{orca.spoken()[previous[0] + len(previous[1]):]}")

    for name, keys, said, events in session:
        handled = orca.handled()
        if previous:
            mark = len(orca.spoken())
        nothing_more(repr(name))
        echo, rest = expected(keys, said, release)
        if keys:
            reader.key(*keys)
        heard = []

        def complete():
            heard[:] = orca.spoken()[mark:]
            return heard_as(heard, echo, rest)

        try:
            wait_for(f"{name}: {described(echo, rest)}", complete)
        except Failure:
            failures.append(f"{name}: Orca said {heard}, not {described(echo, rest)}")
        for kind, source, count in events:
            wait_for(f"{name}: Orca handled {count} {kind} of {source!r}",
                     lambda: orca.handled()[kind, source] - handled[kind, source] >= count)
        print(f"--- {name}: {heard}")
        previous = (mark, heard[:])
    nothing_more("Alt+S")
    code = ended_by_alt_s(reader, kalorix)
    if code != 0:
        failures.append(f"the program ended with exit code {code}")


def run(program, bus_launcher, log_copy):
    processes = Processes()
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        logs = []
        try:
            release = orca_release()
            if not any(release in known for known in PHRASINGS.values()):
                print(f"Orca {release} is not in PHRASINGS: any known wording is taken")
            env = start_environment(processes, bus_launcher)
            reader = ScreenReader(env)
            for number, (preferences, session, customizations) in enumerate(SESSIONS):
                if preferences:
                    print(f"=== {preferences}")
                orca_folder = os.path.join(folder, f"orca-{number}")
                orca = Orca(processes, env, orca_folder, customizations)
                logs.append(orca.log_path)
                run_session(processes, env, reader, orca, program, session, release, failures)
                processes.stop(orca.process)
        except Failure as failure:
            failures.append(str(failure))
        finally:
            processes.stop_all()
            if log_copy:
                with open(log_copy, "w", encoding="utf-8") as copy:
                    for log in logs:
                        with open(log, encoding="utf-8", errors="replace") as file:
                            shutil.copyfileobj(file, copy)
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
    in_a_session_of_its_own()
    sys.exit(run(os.path.realpath(arguments.program), arguments.bus_launcher, arguments.log))
