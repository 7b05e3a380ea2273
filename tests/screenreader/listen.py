#!/usr/bin/env python3
"""Drives the program with the keyboard alone, as a blind user does, and checks what the screen
reader says at each step.

Usage: listen.py [--record] [--wayland | --browser] PROGRAM SPEECH TRANSCRIPT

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
meaning. Under X11 the program is then started a second time for many calculations in a row, with
every processor busy (see CONVERTERS below).

With --browser, PROGRAM is the folder of the browser edition's site instead: this serves it on
http://127.0.0.1 (a free port), opens it in Chromium (NEBOKAL_CHROMIUM, or chromium on PATH) in a
window of the X screen, and takes the page through BROWSER_STEPS: the results, read out by the
page's live region, must be heard after every Enter, and a refused entry's message.

The expected values come from the conversions themselves, worked by hand: 100 degrees Fahrenheit
is 37.78 degrees Celsius, 310.78 kelvin and 30.22 degrees Reaumur; one parsec is 3.08E+13 km,
206265 astronomical units and 3.26 light-years (the program's rounded factors).
"""
# SPDX-License-Identifier: MIT
import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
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

# The launcher's Tab stops, by what Orca calls them, from the tests' own table of what each window
# shows and says (tests/windows.json, written by hand): a button for each converter in its order,
# then the one that ends the program and About's. The steps below walk the temperature and the
# distance windows; the launcher's other buttons are only passed on the way.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows.json"),
          encoding="utf-8") as table:
    WINDOWS = json.load(table)
LAUNCHER = WINDOWS["launcher"]
LAUNCHER_STOPS = ([converter["launcherButton"] for converter in WINDOWS["converters"]] +
                  [LAUNCHER["quitName"], LAUNCHER["aboutName"]])


def launcher_tabs(start, stop):
    """The Tab keys that take the launcher's focus from the button called start to stop."""
    return ["Tab"] * ((LAUNCHER_STOPS.index(stop) - LAUNCHER_STOPS.index(start)) %
                      len(LAUNCHER_STOPS))


def launcher_tab(start, stop, description=None):
    """The step that tabs from one launcher button to another: stop must be heard, and what it
    does where description says it."""
    keys = launcher_tabs(start, stop)
    heard = [f"{stop} push button"] + ([description] if description else [])
    return ("Tab" if len(keys) == 1 else f"Tab to {stop}", KEY, keys, heard)


STEPS = [
    # The launcher: each of its buttons by name and role.
    ("the launcher shows", None, None, ["Nebokal frame", f"{LAUNCHER_STOPS[0]} push button"]),
    *[("Tab", KEY, ["Tab"], [f"{stop} push button"]) for stop in LAUNCHER_STOPS[1:]],
    ("Tab, round to the first", KEY, ["Tab"], [f"{LAUNCHER_STOPS[0]} push button"]),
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
    ("Enter copies", KEY, ["Return"], ["Kopirano: 30.22"]),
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
    launcher_tab("Temperatura", "Rastojanje"),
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
    launcher_tab("Rastojanje", LAUNCHER["quitName"], LAUNCHER["quitDescription"]),
    launcher_tab(LAUNCHER["quitName"], LAUNCHER["aboutName"], LAUNCHER["aboutDescription"]),
    ("Enter opens About", KEY, ["Return"],
     ["About dialog", "Konverzija temperatura i astronomskih rastojanja za ucenike i astronome",
      "Svi brojevi se racunaju u prosirenoj preciznosti od 80 bita.", "OK push button",
      "Nebokal, Version: 1.00"]),
    ("Enter closes it", KEY, ["Return"], ["Nebokal frame", "About push button"]),
    ("Shift+Tab", KEY, ["shift+Tab"], ["Kraj push button"]),
]
# The last key: Enter on "Kraj!" ends the program.
LAST = ("Enter on Kraj! ends the program", KEY, ["Return"])

# The program started again, for many calculations in a row by other paths, with every processor
# busy and Qt's accessibility switched on by the environment rather than by the desktop: each
# converter opened with the mouse, the Tab key once round every control, then calculation after
# calculation, each typed into the entry, its unit picked with the arrow keys after Tab has moved
# there, and Enter pressed in the entry after Tab has come back round to it. The results must be
# heard after every one of them: twice the same in a row, right after a message box, and after a
# change of unit alike.
CLICK, ACTIONS = "click", "actions"
CALCULATIONS = 20

C100_RESULTS = "Kelvin: 373.00, Farenhajt: 212.00, Celzijus: 100.00, Reomir: 80.00"
C0_RESULTS = "Kelvin: 273.00, Farenhajt: 32.00, Celzijus: 0.00, Reomir: 0.00"
PC2_RESULTS = "6.16000E+13 km, 6.52000E+00 sg, 4.12530E+05 AJ, 2.00000E+00 pc"
LY1_RESULTS = "9.46000E+12 km, 1.00000E+00 sg, 6.32715E+04 AJ, 3.06748E-01 pc"
NOT_A_NUMBER = "GRESKA !!! Unet podatak nije broj"

# Each converter: the launcher's button that opens it (clicked with the mouse), what is heard when
# it opens, the controls
# Tab reaches going round once from there (the last is where it started), the Tab keys from the
# entry to the units and from the units back to the entry, and the calculations: the text typed,
# the arrow keys that pick its unit, and what is heard. The first calculation leaves the unit that
# the cycle after it starts from and returns to.
CONVERTERS = [
    ("Temperatura", ["Konverzija temperatura frame", "Kelvin", "selected radio button"],
     ["Temperatura text", "Objasnjenje: Kelvin push button", "Objasnjenje: Celzijus push button",
      "Objasnjenje: Farenhajt push button", "Objasnjenje: Reomir push button", "Izlaz push button",
      "Izracunaj push button", "Kelvin"],
     7, 1, "Temperatura text",
     ("0", ["Down"], [C0_RESULTS]),
     [("100", ["Down"], [TEMPERATURE_RESULTS]),
      ("100", ["Up", "Down"], [TEMPERATURE_RESULTS]),
      ("100", ["Up"], [C100_RESULTS]),
      ("abc", ["Down", "Up"], [NOT_A_NUMBER, "OK push button"]),
      ("100", ["Down", "Up"], [C100_RESULTS])]),
    ("Rastojanje", ["Koverzija rastojanja frame", "Rastojanje text"],
     ["Kilometara (km)", "Izracunaj push button", "Izlaz push button",
      "Objasnjenje: kilometar push button", "Objasnjenje: astronomska jedinica push button",
      "Objasnjenje: svetlosna godina push button", "Objasnjenje: parsek push button",
      "Rastojanje text"],
     1, 7, "Rastojanje text",
     ("1", ["Down", "Down", "Down"], [DISTANCE_RESULTS]),
     [("2", ["Up", "Down"], [PC2_RESULTS]),
      ("2", ["Up", "Down"], [PC2_RESULTS]),
      ("1", ["Up"], [LY1_RESULTS]),
      ("x", ["Down", "Up"], [NOT_A_NUMBER, "OK push button"]),
      ("1", ["Down"], [DISTANCE_RESULTS])]),
]


def repeated_steps():
    """The steps of the second run: each converter opened with the mouse, gone round with Tab,
    then CALCULATIONS calculations and more, and closed with its "Izlaz" button."""
    chosen = [("the launcher shows", None, None,
               ["Nebokal frame", f"{LAUNCHER_STOPS[0]} push button"])]
    for (button, opened, round_trip, to_units, to_entry, entry, first, cycle) in CONVERTERS:
        chosen.append((f"a click on {button} opens its window", CLICK, button, opened))
        chosen += [("Tab, once round every control", KEY, ["Tab"], [control])
                   for control in round_trip]
        if round_trip[-1] != entry:
            chosen.append(("Tab to the entry", KEY, ["Tab"], [entry]))
        calculations = [first] + cycle * -(-CALCULATIONS // len(cycle))
        for number, (text, arrows, heard) in enumerate(calculations, 1):
            actions = [(KEY, ["ctrl+a"]), (TYPE, text), (KEY, ["Tab"] * to_units),
                       (KEY, arrows), (KEY, ["Tab"] * to_entry), (KEY, ["Return"])]
            chosen.append((f"calculation {number}: {text}, a unit picked, Enter in the entry",
                           ACTIONS, actions, heard))
            if NOT_A_NUMBER in heard:
                chosen.append(("Enter closes the box", KEY, ["Return"], [entry]))
        back = (round_trip.index(entry) - round_trip.index("Izlaz push button")) % len(round_trip)
        chosen.append(("Shift+Tab round to Izlaz", KEY, ["shift+Tab"] * back, ["Izlaz push button"]))
        chosen.append(("Enter on Izlaz closes the window", KEY, ["Return"],
                       ["Nebokal frame", f"{button} push button"]))
    return chosen


# The second run's last keys: Tab from the last converter's button, which the mouse gave the focus,
# to "Kraj!", and Enter.
REPEATED_LAST = ("Tab, then Enter on Kraj! ends the program", KEY,
                 launcher_tabs(CONVERTERS[-1][0], LAUNCHER["quitName"]) + ["Return"])

# Under weston, which gives Alt+F4 no meaning, the distance window is closed with its button.
ALT_F4 = "Alt+F4 closes the window"
WAYLAND_CLOSE = [
    ("Shift+Tab back to Izlaz", KEY, ["shift+Tab"] * 4, ["Izlaz push button"]),
    ("Enter on Izlaz closes the window", KEY, ["Return"], ["Nebokal frame", "Rastojanje push button"]),
]

# The browser edition's page (--browser), in Chromium, by the keyboard alone, as Orca's user works
# a web page: the launcher, each converter opened from it, a number typed over the entry's text,
# Tab to the units, where Orca leaves the page's keys to its own reading (browse mode), Orca+A
# (Insert+A) to give the arrows to the page again (focus mode) and the arrows to pick a unit; then
# Enter, on the unit or back in the entry, after which the page's live region says the four results.
# The same Enter once more must be heard once more; a refused entry gives its message in a box that
# Enter closes. The units come in Tab's order right after the entry, their "?" buttons after them.
ORCA_MODIFIER = "Insert"
BROWSER_STEPS = [
    ("the page shows", None, None, ["Nebokal"]),
    ("Tab to the first button", KEY, ["Tab"],
     ["Temperatura push button", "Otvara konverziju temperatura"]),
    ("Enter opens the temperature converter", KEY, ["Return"],
     ["Unesite temperaturu: entry", "0 selected", "Unesite temperaturu i pritisnite Enter"]),
    ("typing 100 over the 0", TYPE, "100", ["1", "0", "0"]),
    ("Tab to the units", KEY, ["Tab"], ["Koja skala:", "Kelvin", "selected radio button"]),
    ("Orca+A: the arrows to the page", KEY, [f"{ORCA_MODIFIER}+a"], ["Focus mode"]),
    ("Down picks the next unit", KEY, ["Down"], ["Celzijus", "selected radio button"]),
    ("Down", KEY, ["Down"], ["Farenhajt", "selected radio button"]),
    ("Shift+Tab back to the entry", KEY, ["shift+Tab"],
     ["Unesite temperaturu: entry", "100 selected"]),
    ("Enter in the entry calculates", KEY, ["Return"], [TEMPERATURE_RESULTS]),
    ("Enter once more: the same, heard again", KEY, ["Return"], [TEMPERATURE_RESULTS]),
    ("selecting all", KEY, ["ctrl+a"], []),
    ("typing abc", TYPE, "abc", ["a", "b", "c"]),
    # The box, named as the desktop's is, its button, then its message, said as an alert.
    ("Enter: not a number", KEY, ["Return"], ["Nebokal dialog", "OK push button", NOT_A_NUMBER]),
    ("Enter closes the box", KEY, ["Return"], ["Unesite temperaturu: entry"]),
    # Tab round the rest of the converter: the checked unit, the "?" buttons, then out by Izlaz.
    ("Tab to the units", KEY, ["Tab"], ["Farenhajt", "selected radio button"]),
    ("Tab", KEY, ["Tab"], ["Objasnjenje: Kelvin push button"]),
    ("Tab", KEY, ["Tab"], ["Objasnjenje: Celzijus push button"]),
    ("Tab", KEY, ["Tab"], ["Objasnjenje: Farenhajt push button"]),
    ("Tab", KEY, ["Tab"], ["Objasnjenje: Reomir push button"]),
    ("Tab", KEY, ["Tab"], ["Izracunaj push button"]),
    ("Tab", KEY, ["Tab"], ["Izlaz push button"]),
    ("Enter on Izlaz goes back to the launcher", KEY, ["Return"], ["Temperatura push button"]),
    ("Tab", KEY, ["Tab"], ["Rastojanje push button", "Otvara konverziju rastojanja"]),
    ("Enter opens the distance converter", KEY, ["Return"],
     ["Unesite rastojanje: entry", "0 selected", "Unesite rastojanje i pritisnite Enter"]),
    ("typing 1 over the 0", TYPE, "1", ["1"]),
    ("Tab to the units", KEY, ["Tab"],
     ["Koja jedinica:", "Kilometara (km)", "selected radio button"]),
    ("Orca+A: the arrows to the page", KEY, [f"{ORCA_MODIFIER}+a"], ["Focus mode"]),
    ("Down", KEY, ["Down"], ["Ast. jedinica (AJ)", "selected radio button"]),
    ("Down", KEY, ["Down"], ["Svetlosna god. (sg)", "selected radio button"]),
    ("Down", KEY, ["Down"], ["Parseka (pc)", "selected radio button"]),
    ("Enter on the unit calculates", KEY, ["Return"], [DISTANCE_RESULTS]),
    ("Shift+Tab back to the entry", KEY, ["shift+Tab"],
     ["Unesite rastojanje: entry", "1 selected"]),
    ("Enter in the entry: the same, heard again", KEY, ["Return"], [DISTANCE_RESULTS]),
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


def spoken(chosen, version):
    return [(what, kind, keys, [as_spoken(p, version) for p in expected])
            for what, kind, keys, expected in chosen]


def runs(wayland, version):
    """The program's two runs: their steps, their last keys, whether Qt's accessibility is switched
    on by the environment, and whether the processors are kept busy meanwhile."""
    tour = STEPS
    if wayland:
        at = next(i for i, step in enumerate(STEPS) if step[0] == ALT_F4)
        tour = STEPS[:at] + WAYLAND_CLOSE + STEPS[at + 1:]
    chosen = [(spoken(tour, version), LAST, False, False)]
    # The second run under X11 only: under Wayland the same bridge tells the same screen reader,
    # and CI's time has no room for it twice in each release's check.
    if not wayland:
        chosen.append((spoken(repeated_steps(), version), REPEATED_LAST, True, True))
    return chosen


# Chromium as the check runs it: in a window of the X screen, never headless (a headless browser
# has no accessibility bridge, and nothing would reach the screen reader), with a profile of its
# own and nothing that would reach for the network, which the check's machine may not have. Its
# accessibility: Chromium joins the accessibility bus (at-spi) only when the session's
# org.a11y.Status says IsEnabled at its start, which Orca, already running, has made true; no
# environment variable is needed. With IsEnabled made false, Chromium says nothing to Orca, even
# with --force-renderer-accessibility; with it true, the check passes with or without that option,
# which is kept so that every page has its accessibility tree from its first moment, whatever
# Chromium itself would have decided.
CHROMIUM_OPTIONS = [
    "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--no-default-browser-check",
    "--force-renderer-accessibility", "--password-store=basic", "--window-position=0,0",
    "--window-size=1000,800",
]


def chromium_command(url, profile):
    """The command that opens the page at url in Chromium, with its profile in the folder
    profile."""
    chromium = os.environ.get("NEBOKAL_CHROMIUM") or shutil.which("chromium")
    if not chromium or not os.access(chromium, os.X_OK):
        raise RuntimeError("no Chromium: neither NEBOKAL_CHROMIUM nor chromium on PATH")
    # Chromium's own sandbox refuses to run as root.
    sandbox = ["--no-sandbox"] if os.geteuid() == 0 else []
    return [chromium, *CHROMIUM_OPTIONS, *sandbox, f"--user-data-dir={profile}", f"--app={url}"]


class Site:
    """The site's folder served over HTTP on 127.0.0.1, on a free port, while it is entered: the
    page needs a server (it fetches its texts and its core's wasm)."""

    def __init__(self, folder, log):
        handler = functools.partial(QuietHandler, directory=folder, log=log)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"

    def __enter__(self):
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        return self

    def __exit__(self, *exception):
        self.server.shutdown()
        self.server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """Serves the files, each request written down in the log rather than on standard error."""

    def __init__(self, *args, log, **kwargs):
        self.log = log
        super().__init__(*args, **kwargs)

    def log_message(self, format, *args):  # pylint: disable=redefined-builtin
        self.log.write(f"{self.address_string()} {format % args}\n")
        self.log.flush()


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


def press(kind, keys, program=None):
    if kind == KEY:
        subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True)
    elif kind == TYPE:
        subprocess.run(["xdotool", "type", "--delay", "80", "--", keys], check=True)
    elif kind == CLICK:
        x, y = where_on_screen(program, keys)
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"],
                       check=True)
    else:
        for action, what in keys:
            press(action, what, program)


def where_on_screen(program, name):
    """The middle of the program's push button of that name, where the accessibility bus says it
    is, as a screen reader finds it (X11, where a client knows where its windows are)."""
    import gi  # Debian's, as the screen reader has it; only the runs with a mouse need it
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi

    def find(node):
        if node is None:
            return None
        if (node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == name
                and node.get_state_set().contains(Atspi.StateType.SHOWING)):
            return node
        for index in range(node.get_child_count()):
            found = find(node.get_child_at_index(index))
            if found is not None:
                return found
        return None

    for _ in range(100):
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(index)
            if app is not None and app.get_process_id() == program.pid:
                button = find(app)
                if button is not None:
                    box = Atspi.Component.get_extents(button, Atspi.CoordType.SCREEN)
                    return box.x + box.width // 2, box.y + box.height // 2
        time.sleep(0.1)
    raise RuntimeError(f"no push button {name!r} of the program on the accessibility bus")


class Busy:
    """A processor-bound process on each processor, for as long as it is entered."""

    def __init__(self, wanted):
        self.wanted = wanted
        self.processes = []

    def __enter__(self):
        if self.wanted:
            self.processes = [subprocess.Popen([sys.executable, "-c", "while True: pass"])
                              for _ in os.sched_getaffinity(0)]
        return self

    def __exit__(self, *exception):
        for process in self.processes:
            process.kill()
            process.wait()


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


def run(command, env, chosen, last, speech, transcript, record, output=None):
    """Starts the program (the command), takes it through the steps and ends it with the last keys,
    or, where there are none (the browser), ends it itself; the failures."""
    app = subprocess.Popen(command, env=env, stdout=output, stderr=output)
    try:
        return take_through(app, chosen, last, speech, transcript, record)
    finally:
        if app.poll() is None:
            app.terminate()
            try:
                app.wait(timeout=STEP_TIME)
            except subprocess.TimeoutExpired:
                app.kill()
                app.wait()


def take_through(app, chosen, last, speech, transcript, record):
    failures = []
    for number, (what, kind, keys, expected) in enumerate(chosen, 1):
        if kind is not None:
            press(kind, keys, app)
        heard = listen(speech, expected, record)
        shown = keys if kind in (TYPE, CLICK) else " ".join(
            str(k) for k in (keys or ["(start)"]))
        transcript.write(f"step {number}: {what} [{shown}]\n")
        transcript.writelines(f"    {line}\n" for line in heard)
        transcript.flush()
        missing = [] if record else unheard(expected, heard)
        if missing:
            failures.append(f"step {number}: {what} [{shown}]: not heard: {missing!r}; "
                            f"heard: {heard!r}")
            break
    if not failures and last is not None:
        press(last[1], last[2])
        try:
            status = app.wait(timeout=STEP_TIME)
            if status != 0:
                failures.append(f"the program ended with status {status}")
        except subprocess.TimeoutExpired:
            failures.append(f"{last[0]}: the program is still running")
    return failures


def browser_run(site, env, version, speech, transcript, record):
    """The page served and opened in Chromium, taken through BROWSER_STEPS; the failures. Chromium's
    output and the server's log go beside the transcript."""
    logs = os.path.dirname(os.path.abspath(transcript.name))
    with open(os.path.join(logs, "chromium.log"), "w", encoding="utf-8") as output, \
            open(os.path.join(logs, "http.log"), "w", encoding="utf-8") as log, \
            Site(site, log) as served, tempfile.TemporaryDirectory() as profile:
        transcript.write(f"the page {served.url} in Chromium\n")
        return run(chromium_command(served.url, profile), env, spoken(BROWSER_STEPS, version),
                   None, speech, transcript, record, output)


def main(argv):
    options = ("--record", "--wayland", "--browser")
    record = "--record" in argv
    wayland = "--wayland" in argv
    browser = "--browser" in argv
    args = [a for a in argv[1:] if a not in options]
    if len(args) != 3 or (wayland and browser):
        sys.exit(__doc__.strip().splitlines()[3])
    program, speech_path, transcript_path = args
    version = orca_version()
    speech = Speech(speech_path)
    speech.new_lines()  # what was said before the program started is not its
    env = dict(os.environ, QT_QPA_PLATFORM="wayland" if wayland else "xcb", LANG="C.UTF-8",
               LC_ALL="C.UTF-8")
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
    if not wayland:
        env.pop("WAYLAND_DISPLAY", None)
    failures = []
    count = 0
    with open(transcript_path, "w", encoding="utf-8") as transcript:
        if browser:
            failures = browser_run(program, env, version, speech, transcript, record)
            count = len(BROWSER_STEPS)
        for number, (chosen, last, always_on, busy) in enumerate(
                [] if browser else runs(wayland, version), 1):
            transcript.write(f"run {number}: accessibility switched on by "
                             f"{'the environment' if always_on else 'the desktop'}"
                             f"{', every processor busy' if busy else ''}\n")
            run_env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1") if always_on else env
            with Busy(busy and not record):
                failures = run([program], run_env, chosen, last, speech, transcript, record)
            count += len(chosen)
            if failures:
                break
    for failure in failures:
        print(f"FAILED: {failure}", file=sys.stderr)
    if record:
        print(f"recorded {count} steps in {transcript_path}")
        return 0
    if not failures:
        print(f"all {count} steps heard as expected; transcript: {transcript_path}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
