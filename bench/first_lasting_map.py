#!/usr/bin/env python3
"""Start-up time to the first window that stays on the screen, and to its first paint.

Starts PROGRAM RUNS times under the current X display (no window manager) and watches the root
window's children through the X server: the time from starting the process until a top-level
window is mapped that is still mapped two seconds later (a window shown and then made anew does
not count), how many top-level windows were mapped before it, and when the program first drew
into that window. The drawing is seen through the X Damage extension: every top-level window is
watched from its creation, so a paint cannot slip by before the watch starts. The server also
reports damage when it copies a shown window's contents to a new place (a window moved after it
was mapped, as the framework's application template does with centreWithSize), although nothing
is drawn: that damage is counted apart, and the first paint is the first damage that is not
such a copy. Each run gets a fresh HOME unless --warm, which shares one HOME after a first
unmeasured run.

    bench/first_lasting_map.py PROGRAM [RUNS] [--warm]
"""
import ctypes, os, select, statistics, subprocess, sys, tempfile, time

x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x.XPending.argtypes = [ctypes.c_void_p]
x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x.XConnectionNumber.argtypes = [ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
damage = ctypes.cdll.LoadLibrary("libXdamage.so.1")
damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                         ctypes.POINTER(ctypes.c_int)]
damage.XDamageCreate.restype = ctypes.c_ulong
damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
damage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]
x.XSetErrorHandler.argtypes = [ctypes.c_void_p]

CREATE_NOTIFY, DESTROY_NOTIFY, UNMAP_NOTIFY, MAP_NOTIFY, CONFIGURE_NOTIFY = 16, 17, 18, 19, 22
DAMAGE_REPORT_NON_EMPTY = 3
# A window can go before its watch is made; that error is expected and ignored.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class CreateEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("x", ctypes.c_int), ("y", ctypes.c_int)]


class ConfigureEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("x", ctypes.c_int), ("y", ctypes.c_int)]


class DamageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong), ("damage", ctypes.c_ulong)]


class Event(ctypes.Union):
    _fields_ = [("map", MapEvent), ("create", CreateEvent), ("configure", ConfigureEvent),
                ("damage", DamageEvent),
                ("pad", ctypes.c_long * 24)]


def open_display():
    # The X server of xvfb-run may still be starting.
    for _ in range(100):
        display = x.XOpenDisplay(None)
        if display:
            return display
        time.sleep(0.05)
    sys.exit("cannot open the display")


def one_run(program, home):
    display = open_display()
    x.XSetErrorHandler(ERROR_HANDLER)
    damage_event, damage_error = ctypes.c_int(), ctypes.c_int()
    if not damage.XDamageQueryExtension(display, ctypes.byref(damage_event), ctypes.byref(damage_error)):
        sys.exit("the X server has no Damage extension")
    root = x.XDefaultRootWindow(display)
    x.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
    x.XFlush(display)
    runtime = tempfile.mkdtemp()
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, SVTN_MIDI_BACKEND="virtual")
    start = time.monotonic()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = {}  # window -> (time, order)
    painted = {}  # window -> time of its first drawing
    copied = {}  # window -> time of the server's first copy of it after a move
    place = {}  # window -> its last known position
    moved = set()  # shown windows whose next damage is the server's copy after a move
    order = 0
    deadline = start + 30
    settle = None
    event = Event()
    fd = x.XConnectionNumber(display)
    while time.monotonic() < (settle or deadline):
        if not x.XPending(display):
            select.select([fd], [], [], 0.05)
            continue
        x.XNextEvent(display, ctypes.byref(event))
        now = time.monotonic()
        kind = event.map.type
        if kind == CREATE_NOTIFY:
            damage.XDamageCreate(display, event.create.window, DAMAGE_REPORT_NON_EMPTY)
            x.XFlush(display)
            place[event.create.window] = (event.create.x, event.create.y)
        elif kind == CONFIGURE_NOTIFY:
            window, where = event.configure.window, (event.configure.x, event.configure.y)
            if window in mapped and place.get(window) != where:
                moved.add(window)
            place[window] = where
        elif kind == damage_event.value:
            window = event.damage.drawable
            if window in moved:
                moved.discard(window)
                copied.setdefault(window, now - start)
            else:
                painted.setdefault(window, now - start)
            damage.XDamageSubtract(display, event.damage.damage, 0, 0)
        elif kind == MAP_NOTIFY and not event.map.override_redirect:
            order += 1
            mapped[event.map.window] = (now - start, order)
            settle = now + 2.0
        elif kind in (UNMAP_NOTIFY, DESTROY_NOTIFY):
            mapped.pop(event.map.window, None)
    process.kill()
    process.wait()
    x.XCloseDisplay(display)
    if not mapped:
        return None
    window = min(mapped, key=lambda w: mapped[w])
    seconds, position = mapped[window]
    paint, copy = painted.get(window), copied.get(window)
    return (seconds * 1000, position - 1, None if paint is None else paint * 1000,
            None if copy is None else copy * 1000)


def main():
    program = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 and not sys.argv[2].startswith("-") else 5
    warm = "--warm" in sys.argv
    shared = tempfile.mkdtemp()
    if warm:
        one_run(program, shared)
    times, paints = [], []
    for _ in range(runs):
        home = shared if warm else tempfile.mkdtemp()
        result = one_run(program, home)
        if result is None:
            print("no window stayed mapped")
            continue
        ms, before, paint, copy = result
        times.append(ms)
        painted = "never painted" if paint is None else f"first painted after {paint:.0f} ms"
        if paint is not None:
            paints.append(paint)
        if copy is not None:
            painted += f" (moved when shown: copied by the server after {copy:.0f} ms)"
        print(f"lasting window mapped after {ms:.0f} ms, {painted} "
              f"({before} window(s) mapped and gone before it)")
    if times:
        print(f"median map {statistics.median(times):.0f} ms over {len(times)} runs")
    if paints:
        print(f"median first paint {statistics.median(paints):.0f} ms over {len(paints)} runs")


if __name__ == "__main__":
    main()
