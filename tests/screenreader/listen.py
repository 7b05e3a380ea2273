#!/usr/bin/env python3
"""Drives the program with the keyboard alone, as a blind user does, and checks what the screen
reader says at each step.

Usage: listen.py [--record] [--wayland] PROGRAM SPEECH TRANSCRIPT

Runs by scripts/screen_reader_check.sh, which has started an X screen, a screen reader and the
stand-in speech server (speech_server.py) writing each utterance to the file SPEECH. This starts
PROGRAM, presses the keys of each step below on the X server (xdotool, as a keyboard does) and
waits until every phrase the step expects has been heard, in order, in what the screen reader said
since the keys; a phrase not heard within the step's time fails the check. Between steps it waits
until the screen reader has been quiet for a moment, so that what one step says is not taken for
the next's. What was heard at each step goes to TRANSCRIPT. With --record nothing is checked:
each step is given its time, and whatever was said is written down (for a build that says less).
With --wayland the program runs as a Wayland client (of the compositor WAYLAND_DISPLAY names), and
closes the distance window with its "Izlaz" button rather than Alt+F4, a key that weston gives no
meaning.

The expected values come from the conversions themselves, worked by hand: 100 degrees Fahrenheit
is 37.78 degrees Celsius, 310.78 kelvin and 30.22 degrees Reaumur; one parsec is 3.08E+13 km,
206265 astronomical units and 3.26 light-years (the program's rounded factors).
"""
# SPDX-License-Identifier: MIT
import os
import re
import subprocess
import sys
import time

# How long a step may take to be heard, and how long the screen reader must be quiet after it. The
# check runs beside other tests on a busy machine, so these are generous.
STEP_TIME = 20.0
QUIET_TIME = 1.2
RECORD_TIME = 6.0

TEMPERATURE_RESULTS = "Kelvin: 310.78, Farenhajt: 100.00, Celzijus: 37.78, Reomir: 30.22"
DISTANCE_RESULTS = "3.08000E+13 km, 3.26000E+00 sg, 2.06265E+05 AJ, 1.00000E+00 pc"

# Each step: what it does, the keys (xdotool key names) or the text it types, and the phrases that
# must be heard after it, in this order. A step whose keys are None starts the program.
KEY, TYPE = "key", "type"
STEPS = [
    # The launcher: each of its buttons by name and role.
    ("the launcher shows", None, None, ["Nebokal frame", "Temperatura push button"]),
    ("Tab", KEY, ["Tab"], ["Rastojanje push button"]),
    ("Tab", KEY, ["Tab"], ["Kraj push button"]),
    ("Tab", KEY, ["Tab"], ["About push button"]),
    ("Tab, round to the first", KEY, ["Tab"], ["Temperatura push button"]),
    # The temperature window: its name, then the checked unit.
    ("Enter opens the temperature window", KEY, ["Return"],
     ["Konverzija temperatura frame", "Kelvin", "selected radio button"]),
    ("Down picks the next unit", KEY, ["Down"], ["Celzijus", "selected radio button"]),
    ("Down", KEY, ["Down"], ["Farenhajt", "selected radio button"]),
    # The entry: what it is for, what it holds, and how it is used.
    ("Tab to the entry", KEY, ["Tab"],
     ["Temperatura text", "0 selected", "Unesite temperaturu i pritisnite Enter"]),
    ("typing 100", TYPE, "100", ["1", "0", "0"]),
    # A calculation: the four results, each with its unit, in the window's order.
    ("Enter in the entry calculates", KEY, ["Return"], [TEMPERATURE_RESULTS]),
    ("Tab", KEY, ["Tab"], ["Objasnjenje: Kelvin push button"]),
    ("Tab", KEY, ["Tab"], ["Objasnjenje: Celzijus push button"]),
    ("Tab", KEY, ["Tab"], ["Objasnjenje: Farenhajt push button"]),
    ("Tab", KEY, ["Tab"], ["Objasnjenje: Reomir push button"]),
    ("Enter opens the explanation", KEY, ["Return"],
     ["Nebokal dialog", "Reomir", "francuski fizicar i zoolog", "OK push button"]),
    ("Enter closes it", KEY, ["Return"], ["Objasnjenje: Reomir push button"]),
    ("Tab", KEY, ["Tab"], ["Izlaz push button"]),
    ("Tab", KEY, ["Tab"], ["Izracunaj push button"]),
    ("Enter on Izracunaj calculates", KEY, ["Return"], [TEMPERATURE_RESULTS]),
    # The results from the keyboard: F6 there and back, the arrows between them, their menu.
    ("F6 goes to the results", KEY, ["F6"], ["Kelvin: 310.78 label"]),
    ("Right", KEY, ["Right"], ["Farenhajt: 100.00 label"]),
    ("Down", KEY, ["Down"], ["Celzijus: 37.78 label"]),
    ("Right", KEY, ["Right"], ["Reomir: 30.22 label"]),
    ("the Menu key opens the result's menu", KEY, ["Menu"], ["Kopiraj"]),
    ("Escape closes it", KEY, ["Escape"], []),
    ("Shift+F10 opens it too", KEY, ["shift+F10"], ["Kopiraj"]),
    ("Enter copies", KEY, ["Return"], []),
    ("F6 goes back", KEY, ["F6"], ["Izracunaj push button"]),
    # Failed calculations: the message, then back in the entry.
    ("Tab, round to the units", KEY, ["Tab"], ["Farenhajt", "selected radio button"]),
    ("Tab to the entry", KEY, ["Tab"], ["Temperatura text", "100 selected"]),
    ("typing 1.1e4932", TYPE, "1.1e4932", []),
    ("Enter: overflow", KEY, ["Return"], ["Floating point overflow.", "OK push button"]),
    ("Enter closes the box", KEY, ["Return"], ["Temperatura text"]),
    ("selecting all", KEY, ["ctrl+a"], []),
    ("typing -500", TYPE, "-500", []),
    ("Enter: below absolute zero", KEY, ["Return"],
     ["GRESKA !!! Uneta temperatura manja od apsolutne nule.", "OK push button"]),
    ("Enter closes the box", KEY, ["Return"], ["Temperatura text"]),
    ("Shift+Tab", KEY, ["shift+Tab"], ["Farenhajt", "selected radio button"]),
    ("Shift+Tab", KEY, ["shift+Tab"], ["Izracunaj push button"]),
    ("Shift+Tab", KEY, ["shift+Tab"], ["Izlaz push button"]),
    ("Enter on Izlaz closes the window", KEY, ["Return"],
     ["Nebokal frame", "Temperatura push button"]),
    # The distance window.
    ("Tab", KEY, ["Tab"], ["Rastojanje push button"]),
    ("Enter opens the distance window", KEY, ["Return"],
     ["Koverzija rastojanja frame", "Rastojanje text", "0", "Unesite rastojanje i pritisnite Enter"]),
    ("selecting all", KEY, ["ctrl+a"], []),
    ("typing 1", TYPE, "1", ["1"]),
    ("Tab to the units", KEY, ["Tab"], ["Kilometara (km)", "selected radio button"]),
    ("Down", KEY, ["Down"], ["Ast. jedinica (AJ)", "selected radio button"]),
    ("Down", KEY, ["Down"], ["Svetlosna god. (sg)", "selected radio button"]),
    ("Down", KEY, ["Down"], ["Parseka (pc)", "selected radio button"]),
    ("Shift+Tab to the entry", KEY, ["shift+Tab"], ["Rastojanje text", "1 selected"]),
    ("Enter in the entry calculates", KEY, ["Return"], [DISTANCE_RESULTS]),
    ("F6 goes to the results", KEY, ["F6"], ["km 3.08000E+13 label"]),
    ("Down", KEY, ["Down"], ["sg 3.26000E+00 label"]),
    ("Down", KEY, ["Down"], ["AJ 2.06265E+05 label"]),
    ("Down", KEY, ["Down"], ["pc 1.00000E+00 label"]),
    ("F6 goes back", KEY, ["F6"], ["Rastojanje text"]),
    ("Tab", KEY, ["Tab"], ["Parseka (pc)", "selected radio button"]),
    ("Tab", KEY, ["Tab"], ["Izracunaj push button"]),
    ("Tab", KEY, ["Tab"], ["Izlaz push button"]),
    ("Tab", KEY, ["Tab"], ["Objasnjenje: kilometar push button"]),
    ("Tab", KEY, ["Tab"], ["Objasnjenje: astronomska jedinica push button"]),
    ("Tab", KEY, ["Tab"], ["Objasnjenje: svetlosna godina push button"]),
    ("Tab", KEY, ["Tab"], ["Objasnjenje: parsek push button"]),
    ("Enter opens the explanation", KEY, ["Return"],
     ["Nebokal dialog", "Parsek (pc)", "naziva se parsek", "OK push button"]),
    ("Enter closes it", KEY, ["Return"], ["Objasnjenje: parsek push button"]),
    ("Alt+F4 closes the window", KEY, ["alt+F4"], ["Nebokal frame", "Rastojanje push button"]),
    # The About window, and the end.
    ("Tab", KEY, ["Tab"], ["Kraj push button", "Zatvara program"]),
    ("Tab", KEY, ["Tab"], ["About push button", "Podaci o programu"]),
    ("Enter opens About", KEY, ["Return"],
     ["About dialog", "Konverzija temperatura i astronomskih rastojanja za ucenike i astronome",
      "Svi brojevi se racunaju u prosirenoj preciznosti od 80 bita.", "OK push button"]),
    ("Enter closes it", KEY, ["Return"], ["Nebokal frame", "About push button"]),
    ("Shift+Tab", KEY, ["shift+Tab"], ["Kraj push button"]),
]
# The last key: Enter on "Kraj!" ends the program.
LAST = ("Enter on Kraj! ends the program", KEY, ["Return"])

# Under weston, which gives Alt+F4 no meaning, the distance window is closed with its button.
ALT_F4 = "Alt+F4 closes the window"
WAYLAND_CLOSE = [
    ("Shift+Tab back to Izlaz", KEY, ["shift+Tab"] * 4, ["Izlaz push button"]),
    ("Enter on Izlaz closes the window", KEY, ["Return"], ["Nebokal frame", "Rastojanje push button"]),
]

# The steps say the roles as Orca 43 (Debian 12) names them. Orca 48 (Debian 13) names a push button
# "button" and speaks no role for a label ("Kelvin: 310.78 Kelvin.", the result's name and then its
# description, where Orca 43 says "Kelvin: 310.78 label"). From each version on, its own words.
ROLE_WORDS = [(48, [(" push button", " button"), (" label", "")])]


def orca_version():
    """Orca's major version: `orca --version` prints "43.1" (Orca 43), "Orca version 48.1, ..."
    (Orca 48)."""
    said = subprocess.run(["orca", "--version"], capture_output=True, text=True, check=True).stdout
    return int(re.search(r"(\d+)\.\d+", said).group(1))


def as_spoken(phrase, version):
    """The phrase with its role words as that version of Orca says them."""
    for since, words in ROLE_WORDS:
        if version >= since:
            for old, new in words:
                if phrase.endswith(old):
                    phrase = phrase[: -len(old)] + new
    return phrase


def steps(wayland, version):
    chosen = STEPS
    if wayland:
        at = next(i for i, step in enumerate(STEPS) if step[0] == ALT_F4)
        chosen = STEPS[:at] + WAYLAND_CLOSE + STEPS[at + 1:]
    return [(what, kind, keys, [as_spoken(p, version) for p in expected])
            for what, kind, keys, expected in chosen]


class Speech:
    """The speech server's record, read as it grows."""

    def __init__(self, path):
        self.path = path
        self.read = 0

    def new_lines(self):
        with open(self.path, encoding="utf-8") as record:
            record.seek(self.read)
            text = record.read()
        # Only whole lines; a line still being written waits for the next look.
        whole = text[: text.rfind("\n") + 1]
        self.read += len(whole.encode("utf-8"))
        return whole.splitlines()


def unheard(expected, heard):
    """The expected phrases not heard in order: each must lie in a line at or after the previous
    one's (two may share a line, in order)."""
    line, column = 0, 0
    for index, phrase in enumerate(expected):
        while line < len(heard):
            found = heard[line].find(phrase, column)
            if found >= 0:
                column = found + len(phrase)
                break
            line, column = line + 1, 0
        else:
            return expected[index:]
    return []


def press(kind, keys):
    if kind == KEY:
        subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True)
    else:
        subprocess.run(["xdotool", "type", "--delay", "80", "--", keys], check=True)


def listen(speech, expected, record):
    """What the screen reader says from now on: until the expected phrases are heard and it is
    quiet, or the step's time is up. Returns the lines heard."""
    heard = []
    start = last = time.monotonic()
    limit = RECORD_TIME if record else STEP_TIME
    while True:
        lines = speech.new_lines()
        now = time.monotonic()
        if lines:
            heard += lines
            last = now
        # Recording, whatever was heard is all there is once the screen reader is quiet.
        done = bool(heard) if record else not unheard(expected, heard)
        if (done and now - last >= QUIET_TIME) or now - start >= limit:
            return heard
        time.sleep(0.1)


def main(argv):
    record = "--record" in argv
    wayland = "--wayland" in argv
    args = [a for a in argv[1:] if a not in ("--record", "--wayland")]
    if len(args) != 3:
        sys.exit(__doc__.strip().splitlines()[3])
    program, speech_path, transcript_path = args
    version = orca_version()
    speech = Speech(speech_path)
    speech.new_lines()  # what was said before the program started is not its
    env = dict(os.environ, QT_QPA_PLATFORM="wayland" if wayland else "xcb", LANG="C.UTF-8",
               LC_ALL="C.UTF-8")
    if not wayland:
        env.pop("WAYLAND_DISPLAY", None)
    app = subprocess.Popen([program], env=env)
    failures = []
    with open(transcript_path, "w", encoding="utf-8") as transcript:
        for number, (what, kind, keys, expected) in enumerate(steps(wayland, version), 1):
            if kind is not None:
                press(kind, keys)
            heard = listen(speech, expected, record)
            shown = keys if kind == TYPE else " ".join(keys or ["(start)"])
            transcript.write(f"step {number}: {what} [{shown}]\n")
            transcript.writelines(f"    {line}\n" for line in heard)
            transcript.flush()
            missing = [] if record else unheard(expected, heard)
            if missing:
                failures.append(f"step {number}: {what} [{shown}]: not heard: {missing!r}; "
                                f"heard: {heard!r}")
                break
        if not failures:
            press(LAST[1], LAST[2])
            try:
                status = app.wait(timeout=STEP_TIME)
                if status != 0:
                    failures.append(f"the program ended with status {status}")
            except subprocess.TimeoutExpired:
                failures.append(f"{LAST[0]}: the program is still running")
    if app.poll() is None:
        app.terminate()
        app.wait()
    for failure in failures:
        print(f"FAILED: {failure}", file=sys.stderr)
    if record:
        print(f"recorded {len(steps(wayland, version))} steps in {transcript_path}")
        return 0
    if not failures:
        print(f"all {len(steps(wayland, version))} steps heard as expected; transcript: {transcript_path}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
