#!/usr/bin/env python3
"""A program that takes the desktop's CLIPBOARD selection and answers every request for it badly.

Usage: stand_in_clipboard_owner.py MODE [SECONDS]
  refuse    answers that it has nothing of the type asked for (as for an image copied elsewhere)
  silent    never answers
  incr      answers that the text comes in increments (INCR), then sends none
  oversize  answers with 1,000,004 bytes of text in one property
Prints "owned" once it owns CLIPBOARD and "request TARGET" for each request; ends after SECONDS
(120 by default) or when another program takes CLIPBOARD. Needs only libX11.
"""
import ctypes
import select
import sys
import time

x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XGetAtomName.restype = ctypes.c_void_p
x.XGetAtomName.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XFree.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XCreateSimpleWindow.restype = ctypes.c_ulong
x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 \
    + [ctypes.c_ulong] * 2
x.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
x.XGetSelectionOwner.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                              ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
x.XPending.argtypes = [ctypes.c_void_p]
x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XConnectionNumber.argtypes = [ctypes.c_void_p]


class SelectionRequest(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("owner", ctypes.c_ulong), ("requestor", ctypes.c_ulong),
                ("selection", ctypes.c_ulong), ("target", ctypes.c_ulong), ("property", ctypes.c_ulong),
                ("time", ctypes.c_ulong)]


class SelectionNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("requestor", ctypes.c_ulong), ("selection", ctypes.c_ulong),
                ("target", ctypes.c_ulong), ("property", ctypes.c_ulong), ("time", ctypes.c_ulong)]


class Event(ctypes.Union):
    _fields_ = [("request", SelectionRequest), ("notify", SelectionNotify), ("pad", ctypes.c_long * 24)]


x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]

SELECTION_CLEAR, SELECTION_REQUEST, SELECTION_NOTIFY = 29, 30, 31
PROP_MODE_REPLACE = 0

mode = sys.argv[1]
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 120.0
if mode not in ("refuse", "silent", "incr", "oversize"):
    sys.exit(__doc__)

# A requestor that gave up may have closed its window: the answer's error is no reason to end.
ignore_errors = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, error: 0)
x.XSetErrorHandler(ignore_errors)
display = x.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
atom = lambda name: x.XInternAtom(display, name.encode(), 0)
clipboard = atom("CLIPBOARD")
window = x.XCreateSimpleWindow(display, x.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
x.XSetSelectionOwner(display, clipboard, window, 0)
if x.XGetSelectionOwner(display, clipboard) != window:
    sys.exit("could not take CLIPBOARD")
print("owned", flush=True)


def answer(request):
    reply = Event()
    reply.notify.type = SELECTION_NOTIFY
    reply.notify.requestor = request.requestor
    reply.notify.selection = request.selection
    reply.notify.target = request.target
    reply.notify.property = 0  # None: refused
    reply.notify.time = request.time
    if mode == "incr":
        size = ctypes.c_long(4096)
        x.XChangeProperty(display, request.requestor, request.property, atom("INCR"), 32, PROP_MODE_REPLACE,
                          ctypes.cast(ctypes.byref(size), ctypes.c_char_p), 1)
        reply.notify.property = request.property
    elif mode == "oversize":
        text = b"x" * 1000004
        x.XChangeProperty(display, request.requestor, request.property, atom("UTF8_STRING"), 8, PROP_MODE_REPLACE,
                          text, len(text))
        reply.notify.property = request.property
    x.XSendEvent(display, request.requestor, 0, 0, ctypes.byref(reply))
    x.XFlush(display)


end = time.monotonic() + seconds
event = Event()
while time.monotonic() < end:
    if not x.XPending(display):
        select.select([x.XConnectionNumber(display)], [], [], max(0.0, end - time.monotonic()))
        continue
    x.XNextEvent(display, ctypes.byref(event))
    if event.request.type == SELECTION_CLEAR:
        print("lost", flush=True)
        break
    if event.request.type == SELECTION_REQUEST:
        name = x.XGetAtomName(display, event.request.target)
        print("request " + ctypes.string_at(name).decode(), flush=True)
        x.XFree(name)
        if mode != "silent":
            answer(event.request)
