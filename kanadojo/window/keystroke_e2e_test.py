#!/usr/bin/env python3
"""Kanadojo with real keystrokes: the built program runs under a virtual X
server on a scratch folder with the demo's best layout and the text
"あたいはれ" (keys ' q h k r); the line is typed through the XTEST extension
with known gaps and one wrong key before い (the time each press reached the
server is noted, since sleeping is never exact), Return ends the line and
Ctrl+Q closes the window. practice.log must then hold each pair of successive
right keys once, within 20 ms of the gap sent, and no pair across the wrong
key; practice-sessions.txt the line's 5 kana, 1 of them missed (80 %).

Usage: kanadojo_e2e_test.py PATH/TO/Kanadojo PATH/TO/demo_best.vy1
Exit code 77 (skipped) only when xvfb-run is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

TOLERANCE_MS = 20
# (keysym, key character, gap in ms before it); x is the wrong key.
KEYS = [("apostrophe", "'", 0), ("q", "q", 120), ("x", "x", 90), ("h", "h", 150),
        ("k", "k", 260), ("r", "r", 75)]


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "testsupport"))
from xtest_keys import window_env, XKeyboard, fail, find_window, run_under_xvfb  # noqa: E402


def read_text(path):
    try:
        with open(path, "rb") as f:
            return f.read().decode("latin-1")
    except OSError:
        return None


def inside(binary, layout):
    workspace = tempfile.mkdtemp(prefix="kanadojo_e2e_")
    try:
        shutil.copy(layout, os.path.join(workspace, "best.vy1"))
        with open(os.path.join(workspace, "text.txt"), "wb") as f:
            f.write("あたいはれ\r\n".encode("utf-8"))
        env = window_env()
        program = subprocess.Popen([binary, "best.vy1", "text.txt"], cwd=workspace, env=env)
        keyboard = XKeyboard()
        sent = []  # (character, earliest, latest) of each press
        try:
            window = find_window(program.pid, "Kanadojo")
            keyboard.focus(window)
            time.sleep(0.5)  # the window takes the focus and settles
            for name, char, gap in KEYS:
                time.sleep(gap / 1000)
                before, after = keyboard.tap(name)
                sent.append((char, before, after))
            keyboard.tap("Return")
            time.sleep(0.3)
            keyboard.chord("Control_L", "q")
            try:
                code = program.wait(timeout=10)
            except subprocess.TimeoutExpired:
                fail("Kanadojo did not close on Ctrl+Q")
            if code != 0:
                fail("Kanadojo ended with code %d" % code)
        finally:
            keyboard.close()
            if program.poll() is None:
                program.kill()

        log = read_text(os.path.join(workspace, "practice.log"))
        if log is None:
            fail("no practice.log written")
        pairs = {m.group(1): (int(m.group(2)), int(m.group(3)))
                 for m in re.finditer(r"^(..) (\d+) (\d+)\r$", log, re.M)}
        right = [s for s in sent if s[0] != "x"]
        expected = {}
        for a, b in zip(right, right[1:]):
            if (a[0], b[0]) == ("q", "h"):
                continue  # the wrong key came between them
            expected[a[0] + b[0]] = ((b[1] - a[2]) * 1000, (b[2] - a[1]) * 1000)
        if set(pairs) != set(expected):
            fail("practice.log holds pairs %s, expected %s" % (sorted(pairs), sorted(expected)))
        for pair, (shortest, longest) in expected.items():
            count, total = pairs[pair]
            print("pair %s: sent %.1f..%.1f ms, recorded %d ms" % (pair, shortest, longest, total))
            if count != 1 or not shortest - TOLERANCE_MS <= total <= longest + TOLERANCE_MS:
                fail("pair %s recorded %d samples, %d ms" % (pair, count, total))

        sessions = read_text(os.path.join(workspace, "practice-sessions.txt"))
        fields = sessions.split() if sessions else []
        # start mode lines kana missed kanaTimed kanaMs keys wrong keysTimed keysMs
        if len(fields) != 11 or fields[1] != "free" or fields[2:5] != ["1", "5", "1"] \
                or fields[7:9] != ["6", "1"]:
            fail("practice-sessions.txt holds %r" % sessions)
        print("session: %s kana, %s missed (accuracy %.0f %%), %s keys, %s wrong" %
              (fields[3], fields[4], 100 * (1 - int(fields[4]) / int(fields[3])), fields[7],
               fields[8]))
        print("PASS: the line's kana, accuracy and pair intervals are in the files")
        return 0
    finally:
        shutil.rmtree(workspace, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(run_under_xvfb(__file__, __doc__, 2, inside))
