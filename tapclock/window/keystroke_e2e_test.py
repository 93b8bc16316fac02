#!/usr/bin/env python3
"""Tapclock with real keystrokes: the built program runs under a virtual X
server on a scratch workspace whose only least-measured pair is "ab"; key
presses are sent through the XTEST extension with known gaps (the time each
press reached the server is noted, since sleeping is never exact), each
repetition is saved with Ctrl+S, and save.log must hold one more sample whose
interval is within 20 ms of the gap actually sent.

Usage: keystroke_e2e_test.py PATH/TO/Tapclock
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
GAPS_MS = [120, 260, 75]  # first key to second key, one per repetition


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "testsupport"))
from xtest_keys import window_env, XKeyboard, fail, find_window, run_under_xvfb  # noqa: E402


def read_ab(path):
    """(count, total) of the pair ab in the key-time file, or None."""
    try:
        with open(path, "rb") as f:
            text = f.read().decode("latin-1")
    except OSError:
        return None
    match = re.search(r"^ab (\d+) (\d+)\r$", text, re.M)
    return (int(match.group(1)), int(match.group(2))) if match else None


def wait_for_count(path, count, timeout=10):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        record = read_ab(path)
        if record and record[0] == count:
            return record
        time.sleep(0.05)
    fail("save.log never held %d samples of ab (last seen: %s)" % (count, read_ab(path)))


def inside(binary):
    workspace = tempfile.mkdtemp(prefix="tapclock_e2e_")
    try:
        with open(os.path.join(workspace, "AllKey.txt"), "wb") as f:
            f.write(b"ab\r\n")
        # Every pair but ab has a sample, so ab is drilled first.
        with open(os.path.join(workspace, "save.log"), "wb") as f:
            f.write(b"aa 1 100\r\nba 1 100\r\nab 0 0\r\nbb 1 100\r\n")
        save_log = os.path.join(workspace, "save.log")
        env = window_env()
        program = subprocess.Popen([binary], cwd=workspace, env=env)
        keyboard = XKeyboard()
        try:
            window = find_window(program.pid, "Tapclock")
            keyboard.focus(window)
            time.sleep(0.5)  # the window takes the focus and settles
            keyboard.tap("space")  # Start: drill ab
            time.sleep(0.3)

            total = 0
            for n, gap in enumerate(GAPS_MS, start=1):
                first = keyboard.tap("a")
                time.sleep(gap / 1000)
                second = keyboard.tap("b")
                # The gap between the two stamps, as closely as this process
                # could observe it (it may be descheduled around a send).
                shortest = (second[0] - first[1]) * 1000
                longest = (second[1] - first[0]) * 1000
                keyboard.chord("Control_L", "s")
                count, new_total = wait_for_count(save_log, n)
                recorded = new_total - total
                total = new_total
                print("repetition %d: gap asked %d ms, sent %.1f..%.1f ms, recorded %d ms" %
                      (n, gap, shortest, longest, recorded))
                if not shortest - TOLERANCE_MS <= recorded <= longest + TOLERANCE_MS:
                    fail("recorded %d ms for a gap of %.1f..%.1f ms" % (recorded, shortest, longest))
                time.sleep(0.3)  # a pause between repetitions is not measured
            if program.poll() is not None:
                fail("Tapclock ended early with code %d" % program.returncode)
        finally:
            keyboard.close()
            program.terminate()
            try:
                program.wait(timeout=10)
            except subprocess.TimeoutExpired:
                program.kill()
        print("PASS: %d samples of ab, each within %d ms of the gap sent" %
              (len(GAPS_MS), TOLERANCE_MS))
        return 0
    finally:
        shutil.rmtree(workspace, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(run_under_xvfb(__file__, __doc__, 1, inside))
