#!/usr/bin/env python3
"""How long Ctrl+V holds the application's window: PRESSES quick presses of Ctrl+V (one XTEST
batch) and then a drag entering the window, timed until the window answers the drag (XdndStatus),
which it does only once it has handled the keys. Prints the median of RUNS such times, in ms.

Usage: paste_hold.py WINDOW PRESSES RUNS
The window must have the keyboard focus; each run waits 0.5 s after the last.
"""
import ctypes
import os
import statistics
import sys
import time

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "scripts"))
from stand_in_x11 import Client, x, CLIENT_MESSAGE, SELECTION_REQUEST  # noqa: E402

xtest = ctypes.cdll.LoadLibrary("libXtst.so.6")
xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
x.XStringToKeysym.restype = ctypes.c_ulong
x.XStringToKeysym.argtypes = [ctypes.c_char_p]
x.XKeysymToKeycode.restype = ctypes.c_ubyte
x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]

window, presses, runs = int(sys.argv[1], 0), int(sys.argv[2]), int(sys.argv[3])
client = Client()
client.own(client.atom("XdndSelection"))
control = x.XKeysymToKeycode(client.display, x.XStringToKeysym(b"Control_L"))
v = x.XKeysymToKeycode(client.display, x.XStringToKeysym(b"v"))


def hold():
    start = time.monotonic()
    for _ in range(presses):
        for code, down in ((control, 1), (v, 1), (v, 0), (control, 0)):
            xtest.XTestFakeKeyEvent(client.display, code, down, 0)
    # The window answers an entering drag with one status.
    client.message(window, "XdndEnter", 3 << 24, client.atom("text/uri-list"))
    for event in client.events(30):
        if event.type == SELECTION_REQUEST:
            client.answer(event.request)
        elif event.type == CLIENT_MESSAGE and client.atom_name(event.client.message_type) == "XdndStatus":
            took = (time.monotonic() - start) * 1000
            client.message(window, "XdndLeave")
            return took
    sys.exit("the window did not answer the drag within 30 s")


times = []
for _ in range(runs):
    times.append(hold())
    time.sleep(0.5)
print("%d press(es): median %.0f ms (%s)" % (presses, statistics.median(times), " ".join("%.0f" % t for t in times)))
