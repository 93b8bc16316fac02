"""Kanadojo started without files, with real keystrokes under a window
manager: the file dialogs ask for the layout and the text (typed in, in the
working folder); a key typed and Ctrl+Q ask whether to save, and Escape
(Cancel) keeps the window; Ctrl+Q again and Return (Save) close it with the
key in practice-sessions.txt. Started again, the dialogs show that pair, so
that Return twice opens it; Escape in the first dialog ends the program
without a window and without writing.

Usage: start_dialogs_e2e_test.py PATH/TO/Kanadojo PATH/TO/demo_best.vy1
Exit code 77 (skipped) only when xvfb-run is missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "testsupport"))
from xtest_keys import (window_env, stop_program, XKeyboard, fail, run_under_xvfb,  # noqa: E402
                        start_window_manager, type_text)


def titled(pid, part, timeout=20):
    """The visible window of pid whose title holds part."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid),
                                "--name", part], capture_output=True, text=True)
        if found.stdout.split():
            return int(found.stdout.split()[0])
        time.sleep(0.2)
    fail("no window titled \"%s\" within %d s" % (part, timeout))


def answer(keyboard, pid, title, *keys):
    """Waits for the dialog titled title (a regular expression), gives it the
    focus and presses keys (a file name to type first, then key names)."""
    dialog = titled(pid, title)
    keyboard.focus(dialog)
    time.sleep(0.5)
    for k in keys:
        if "." in k:
            type_text(keyboard, k)
        else:
            keyboard.tap(k)
    time.sleep(0.5)


def ended(program, what):
    try:
        return program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        fail("Kanadojo did not end " + what)


def inside(binary, layout):
    workspace = tempfile.mkdtemp(prefix="kanadojo_start_e2e_")
    wm = start_window_manager()
    keyboard = XKeyboard()
    program = None
    try:
        shutil.copy(layout, os.path.join(workspace, "best.vy1"))
        with open(os.path.join(workspace, "text.txt"), "wb") as f:
            f.write("あたいはれ\r\n".encode("utf-8"))
        env = window_env(XDG_CONFIG_HOME=os.path.join(workspace, "config"))
        sessions = os.path.join(workspace, "practice-sessions.txt")

        program = subprocess.Popen([binary], cwd=workspace, env=env)
        answer(keyboard, program.pid, "Open the layout", "best.vy1", "Return")
        answer(keyboard, program.pid, "Open the text", "text.txt", "Return")
        window = titled(program.pid, "best.vy1 + text.txt")
        keyboard.focus(window)
        time.sleep(1)
        keyboard.tap("apostrophe")  # あ
        time.sleep(0.3)
        keyboard.chord("Control_L", "q")
        answer(keyboard, program.pid, "^Kanadojo$", "Escape")  # Cancel: the window stays
        if program.poll() is not None:
            fail("Cancel closed the window")
        if os.path.exists(sessions):
            fail("the practice was saved before the question was answered")
        keyboard.focus(window)
        time.sleep(0.5)
        keyboard.chord("Control_L", "q")
        answer(keyboard, program.pid, "^Kanadojo$", "Return")  # Save
        if ended(program, "after Save") != 0:
            fail("Kanadojo ended with an error after Save")
        if not os.path.exists(sessions):
            fail("Save wrote no practice-sessions.txt")

        program = subprocess.Popen([binary], cwd=workspace, env=env)
        # Each dialog shows the file chosen last: Return takes it.
        answer(keyboard, program.pid, "Open the layout", "Return")
        answer(keyboard, program.pid, "Open the text", "Return")
        window = titled(program.pid, "best.vy1 + text.txt")
        keyboard.focus(window)
        time.sleep(0.5)
        keyboard.chord("Control_L", "q")  # nothing typed: no question
        if ended(program, "on Ctrl+Q") != 0:
            fail("Kanadojo ended with an error")

        before = sorted(os.listdir(workspace))
        program = subprocess.Popen([binary], cwd=workspace, env=env)
        answer(keyboard, program.pid, "Open the layout", "Escape")
        if ended(program, "when the dialog was cancelled") != 0:
            fail("a cancelled dialog ended Kanadojo with an error")
        if sorted(os.listdir(workspace)) != before:
            fail("a cancelled start wrote into the working folder")
        print("PASS: the dialogs ask and remember the pair; closing asks and Save saves")
        return 0
    finally:
        stop_program(program)
        keyboard.close()
        wm.terminate()
        shutil.rmtree(workspace, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(run_under_xvfb(__file__, __doc__, 2, inside, window_manager=True))
