#!/usr/bin/env python3
"""Tapclock with real keystrokes under a window manager: Ctrl+O of a
frequency file (not a key-time table) in the file dialog shows an error and
keeps the table; a drill and Ctrl+S then write save.log, and the frequency
file is byte for byte what it was. Alt+F4 with unsaved samples asks; Escape
(Cancel) keeps the window.

Usage: wrong_open_e2e_test.py PATH/TO/Tapclock
Exit code 77 (skipped) only when xvfb-run is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "testsupport"))
from xtest_keys import (window_env, stop_program, XKeyboard, fail, find_window, run_under_xvfb,  # noqa: E402
                        start_window_manager, type_text)

FREQUENCIES = b"\xae\xb3\t31775\r\n\xc3\xb2\t30050\r\n\xbd\xd9\t27184\r\n"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def inside(binary):
    workspace = tempfile.mkdtemp(prefix="tapclock_open_e2e_")
    wm = start_window_manager()
    keyboard = XKeyboard()
    program = None
    try:
        with open(os.path.join(workspace, "AllKey.txt"), "wb") as f:
            f.write(b"ab\r\n")
        with open(os.path.join(workspace, "save.log"), "wb") as f:
            f.write(b"aa 1 100\r\nba 1 100\r\nab 0 0\r\nbb 1 100\r\n")
        freq = os.path.join(workspace, "freq.txt")
        with open(freq, "wb") as f:
            f.write(FREQUENCIES)
        env = window_env()
        program = subprocess.Popen([binary], cwd=workspace, env=env)
        window = find_window(program.pid, "Tapclock")
        keyboard.focus(window)
        time.sleep(1)
        keyboard.chord("Control_L", "o")
        time.sleep(2)
        type_text(keyboard, "freq.txt")
        keyboard.tap("Return")
        time.sleep(2)
        keyboard.tap("Return")  # OK on the error box
        time.sleep(1)
        if read(freq) != FREQUENCIES:
            fail("Open changed freq.txt")
        keyboard.focus(window)
        time.sleep(0.5)
        keyboard.tap("space")  # drill ab, the least measured pair of save.log
        time.sleep(0.3)
        for _ in range(3):
            keyboard.tap("a")
            time.sleep(0.1)
            keyboard.tap("b")
            time.sleep(0.1)
        time.sleep(0.5)
        keyboard.chord("Alt_L", "F4")
        time.sleep(2)
        keyboard.tap("Escape")  # Cancel: the window stays
        time.sleep(1)
        if program.poll() is not None:
            fail("Cancel closed the window")
        keyboard.focus(window)
        time.sleep(0.5)
        keyboard.chord("Control_L", "s")
        time.sleep(1)
        table = read(os.path.join(workspace, "save.log")).decode("latin-1")
        if not re.search(r"^ab 3 \d+\r$", table, re.M):
            fail("save.log holds no 3 samples of ab after the wrong Open: %r" % table)
        if read(freq) != FREQUENCIES:
            fail("Save wrote over freq.txt")
        keyboard.chord("Alt_L", "F4")  # nothing unsaved: closes without a question
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            fail("Tapclock did not close")
        print("PASS: freq.txt refused and untouched; save.log holds the drill")
        return 0
    finally:
        stop_program(program)
        keyboard.close()
        wm.terminate()
        shutil.rmtree(workspace, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(run_under_xvfb(__file__, __doc__, 1, inside, window_manager=True))
