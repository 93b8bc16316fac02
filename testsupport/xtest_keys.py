"""Key presses through the XTEST extension on a virtual X server, for the
window programs' end-to-end tests (tapclock/window, kanadojo/window): a
keyboard that notes when each press reached the server, and a wait for a
program's window."""
import ctypes
import os
import subprocess
import sys
import time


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
