"""What the stand-in X clients share: libX11 through ctypes (no other module needed), the event
structures they read and send, and a loop that hands over events until a time limit."""
import ctypes
import select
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

CLIENT_MESSAGE, SELECTION_CLEAR, SELECTION_REQUEST, SELECTION_NOTIFY = 33, 29, 30, 31
PROP_MODE_REPLACE = 0


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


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
    _fields_ = [("type", ctypes.c_int), ("client", ClientMessage), ("request", SelectionRequest),
                ("notify", SelectionNotify), ("pad", ctypes.c_long * 24)]


x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]

# A requestor that gave up may have closed its window: an error about it is no reason to end.
_ignore_errors = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, error: 0)
x.XSetErrorHandler(_ignore_errors)


class Client:
    def __init__(self):
        self.display = x.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("cannot open the display")
        self.window = x.XCreateSimpleWindow(self.display, x.XDefaultRootWindow(self.display), 0, 0, 1, 1, 0, 0, 0)

    def atom(self, name):
        return x.XInternAtom(self.display, name.encode(), 0)

    def atom_name(self, atom):
        name = x.XGetAtomName(self.display, atom)
        text = ctypes.string_at(name).decode()
        x.XFree(name)
        return text

    def own(self, selection):
        x.XSetSelectionOwner(self.display, selection, self.window, 0)
        return x.XGetSelectionOwner(self.display, selection) == self.window

    def answer(self, request, prop_type=0, format=8, data=b"", prop=None):
        """Answers a selection request: with the data in the requestor's property (or in the
        property prop names, as some programs answer), or refused when prop_type is 0."""
        reply = Event()
        reply.notify.type = SELECTION_NOTIFY
        reply.notify.requestor = request.requestor
        reply.notify.selection = request.selection
        reply.notify.target = request.target
        reply.notify.time = request.time
        if prop_type:
            # Xlib takes items of 32 bits as longs.
            count = len(data) // (ctypes.sizeof(ctypes.c_long) if format == 32 else format // 8)
            into = self.atom(prop) if prop else request.property
            x.XChangeProperty(self.display, request.requestor, into, prop_type, format,
                              PROP_MODE_REPLACE, data, count)
            reply.notify.property = into
        self.send(request.requestor, reply)

    def message(self, window, name, *data):
        """Sends the window a client message of 32-bit items: this client's window, then data."""
        event = Event()
        event.client.type = CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = self.atom(name)
        event.client.format = 32
        event.client.data[0] = self.window
        for index, value in enumerate(data, start=1):
            event.client.data[index] = value
        self.send(window, event)

    def send(self, window, event):
        x.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        x.XFlush(self.display)

    def events(self, seconds):
        """Yields each event that arrives until the time is up."""
        end = time.monotonic() + seconds
        event = Event()
        while time.monotonic() < end:
            if not x.XPending(self.display):
                select.select([x.XConnectionNumber(self.display)], [], [], max(0.0, end - time.monotonic()))
                continue
            x.XNextEvent(self.display, ctypes.byref(event))
            yield event
