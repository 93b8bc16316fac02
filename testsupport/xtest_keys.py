"""Key presses through the XTEST extension on a virtual X server, for the
window programs' end-to-end tests (tapclock/window, kanadojo/window): a
keyboard that notes when each press reached the server, a wait for a
program's window, and the main() that runs such a test under xvfb-run."""
import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77  # the exit code CTest counts as skipped (SKIP_RETURN_CODE)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


class XKeyboard:
    """Key presses through XTEST on the display in $DISPLAY."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                            ctypes.c_ulong]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            fail("cannot open the X display " + os.environ.get("DISPLAY", "(unset)"))

    def focus(self, window):
        # No window manager runs, so nobody else gives the window the focus.
        REVERT_TO_PARENT, CURRENT_TIME = 2, 0
        self.x11.XSetInputFocus(self.display, window, REVERT_TO_PARENT, CURRENT_TIME)
        self.x11.XSync(self.display, 0)

    def code(self, name):
        keycode = self.x11.XKeysymToKeycode(self.display,
                                            self.x11.XStringToKeysym(name.encode()))
        if keycode == 0:
            fail("no keycode for " + name)
        return keycode

    def key(self, name, down):
        """Sends the event; returns the clock just before sending and just
        after the server confirmed it: the server stamped it in between."""
        keycode = self.code(name)
        before = time.monotonic()
        self.xtst.XTestFakeKeyEvent(self.display, keycode, 1 if down else 0, 0)
        self.x11.XSync(self.display, 0)
        return before, time.monotonic()

    def tap(self, name):
        pressed = self.key(name, True)
        self.key(name, False)
        return pressed

    def chord(self, modifier, name):
        self.key(modifier, True)
        self.tap(name)
        self.key(modifier, False)

    def close(self):
        self.x11.XCloseDisplay(self.display)


def window_env(**extra):
    """The environment for a window program under the virtual X server: the xcb platform, a
    UTF-8 locale, and LeakSanitizer told about the leaks of the system's X11 and D-Bus
    libraries (lsan_x11.supp), so that in the asan build only a leak of our own fails."""
    supp = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan_x11.supp")
    return dict(os.environ, QT_QPA_PLATFORM="xcb", LANG="C.UTF-8",
                LSAN_OPTIONS="suppressions=" + supp, **extra)


def stop_program(program):
    """Ends a window program that a failed test left running: SIGTERM first (it saves and
    closes), SIGKILL when it has not ended within 10 s."""
    if program and program.poll() is None:
        program.terminate()
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()


def find_window(pid, name, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               capture_output=True, text=True)
        ids = found.stdout.split()
        if ids:
            return int(ids[0])
        time.sleep(0.1)
    fail("the %s window did not appear within %d s" % (name, timeout))


def type_text(keyboard, text):
    """Types letters, digits and '.' (a file name) key by key."""
    names = {".": "period", "_": "underscore", "/": "slash"}
    for c in text:
        keyboard.tap(names.get(c, c))
        time.sleep(0.03)


def start_window_manager():
    """Starts openbox on the display, as a desktop has one: it gives the focus
    to dialogs and closes a window on Alt+F4. Returns its process."""
    wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    if wm.poll() is not None:
        fail("openbox did not start")
    return wm


def run_under_xvfb(script, usage, arity, inside, window_manager=False):
    """The main() of an end-to-end test: `script PROGRAM [FILE...]` (arity
    paths, the program first) checks the program and the tools, then runs the
    script again under xvfb-run with "--inside" appended, where
    inside(*paths) runs the test with absolute paths. Returns the exit code:
    2 for a wrong command line (usage printed), SKIP only when xvfb-run is
    missing; a missing program or xdotool fails."""
    args = sys.argv[1:]
    if len(args) == arity + 1 and args[-1] == "--inside":
        return inside(*args[:-1])
    if len(args) != arity:
        print(usage, file=sys.stderr)
        return 2
    paths = [os.path.abspath(a) for a in args]
    if not os.access(paths[0], os.X_OK):
        fail("no program at " + paths[0])
    if shutil.which("xvfb-run") is None:
        print("SKIP: xvfb-run is not installed (package xvfb); no X server to type into")
        return SKIP
    for tool in ("xdotool",) + (("openbox",) if window_manager else ()):
        if shutil.which(tool) is None:
            fail(tool + " is not installed (scripts/install-deps.sh installs it)")
    # The windows remember sizes, options and recent files per user: here in
    # a folder of the test's own, so that no earlier session changes the run.
    with tempfile.TemporaryDirectory(prefix="e2e-config.") as config:
        env = dict(os.environ, XDG_CONFIG_HOME=config)
        return subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", sys.executable,
                               os.path.abspath(script)] + paths + ["--inside"],
                              env=env).returncode
