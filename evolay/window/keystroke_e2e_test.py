#!/usr/bin/env python3
"""Evolay with real keystrokes under a window manager: the built program runs
on a copy of the demo workspace under a virtual X server with openbox; keys
go through the XTEST extension.

1. Power 100 % (key 0), then Alt+F4: the window asks Save / Discard / Cancel.
   Escape (Cancel) keeps it open; Alt+F4 again and Return (Save) asks for a
   file name, "run1" is typed, the run is written to run1.vy1 and the window
   closes, naming the snapshot it wrote.
2. Started again, it offers to continue the snapshot; Return (Yes), Power
   100 %: the run searches, and Ctrl+S writes run1.vy1 (no dialog) at later
   generations.

Usage: keystroke_e2e_test.py PATH/TO/Evolay PATH/TO/demo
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


def run_fields(path):
    """(seed, year) of a run file, or None."""
    try:
        with open(path, "rb") as f:
            text = f.read().decode("latin-1")
    except OSError:
        return None
    seed = re.search(r"^mSeed = (\d+)\r$", text, re.M)
    year = re.search(r"^mYear = (\d+)\r$", text, re.M)
    return (int(seed.group(1)), int(year.group(1))) if seed and year else None


def wait_exit(program, timeout=20):
    try:
        return program.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        fail("Evolay did not close within %d s" % timeout)


def start(binary, workspace, env):
    program = subprocess.Popen([binary], cwd=workspace, env=env, stderr=subprocess.PIPE)
    return program


def inside(binary, demo):
    workspace = tempfile.mkdtemp(prefix="evolay_e2e_")
    wm = start_window_manager()
    keyboard = XKeyboard()
    program = None
    try:
        for name in os.listdir(demo):
            source = os.path.join(demo, name)
            if os.path.isfile(source):
                shutil.copy(source, workspace)
        env = window_env()
        run1 = os.path.join(workspace, "run1.vy1")

        # 1. The close question.
        program = start(binary, workspace, env)
        window = find_window(program.pid, "Evolay")
        keyboard.focus(window)
        time.sleep(1)
        keyboard.tap("0")  # Power 100 %
        time.sleep(4)
        keyboard.chord("Alt_L", "F4")
        time.sleep(2)
        keyboard.tap("Escape")  # Cancel
        time.sleep(2)
        if program.poll() is not None:
            fail("Cancel closed the window (exit code %d)" % program.returncode)
        print("Alt+F4, Cancel: the window stays")
        keyboard.chord("Alt_L", "F4")
        time.sleep(2)
        keyboard.tap("Return")  # Save: a new run asks for a name
        time.sleep(2)
        type_text(keyboard, "run1")
        keyboard.tap("Return")
        code = wait_exit(program)
        report = program.stderr.read().decode("utf-8", "replace")
        if code != 0:
            fail("Evolay ended with code %d: %s" % (code, report))
        saved = run_fields(run1)
        if saved is None:
            fail("Save wrote no run1.vy1: " + " ".join(os.listdir(workspace)))
        if "the run is saved in " not in report:
            fail("closing named no snapshot: " + report)
        print("Alt+F4, Save: run1.vy1 (seed %d, generation %d), then closed: %s" %
              (saved[0], saved[1], report.strip()))

        # 2. The resume offer continues the run, which searches, and Ctrl+S
        # writes run1.vy1 again.
        before = set(os.listdir(workspace))
        program = start(binary, workspace, env)
        window = find_window(program.pid, "Evolay")
        time.sleep(2)
        keyboard.tap("Return")  # Yes: continue the snapshot
        time.sleep(2)
        keyboard.focus(find_window(program.pid, "Evolay"))
        keyboard.tap("0")  # Power 100 %
        deadline = time.monotonic() + 120
        now = saved
        while time.monotonic() < deadline:
            time.sleep(3)
            keyboard.chord("Control_L", "s")
            time.sleep(1)
            now = run_fields(run1)
            if now and now[0] == saved[0] and now[1] > saved[1]:
                break
        else:
            fail("run1.vy1 never went past generation %d (last seen %s)" % (saved[1], now))
        new_files = [f for f in set(os.listdir(workspace)) - before if f.endswith(".vy1")]
        if new_files:
            fail("Ctrl+S wrote other files: %s" % new_files)
        print("resumed, Power 100 %%, Ctrl+S: run1.vy1 at generation %d" % now[1])
        keyboard.chord("Alt_L", "F4")
        time.sleep(2)
        keyboard.tap("Return")  # Save: writes run1.vy1 without a dialog
        code = wait_exit(program)
        if code != 0:
            fail("Evolay ended with code %d" % code)
        print("PASS")
        return 0
    finally:
        stop_program(program)
        keyboard.close()
        wm.terminate()
        shutil.rmtree(workspace, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(run_under_xvfb(__file__, __doc__, 2, inside, window_manager=True))
