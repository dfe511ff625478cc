#!/usr/bin/env python3
"""Start-up time to the first window that stays on the screen.

Starts PROGRAM RUNS times under the current X display (no window manager) and watches the root
window's children through the X server: the time from starting the process until a top-level
window is mapped that is still mapped two seconds later (a window shown and then made anew does
not count), and how many top-level windows were mapped before it. The first paint follows the map
within a frame. Each run gets a fresh HOME unless --warm, which shares one HOME after a first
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

MAP_NOTIFY, UNMAP_NOTIFY, DESTROY_NOTIFY = 19, 18, 17
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class MapEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("event", ctypes.c_ulong), ("window", ctypes.c_ulong),
                ("override_redirect", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("map", MapEvent), ("pad", ctypes.c_long * 24)]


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
    root = x.XDefaultRootWindow(display)
    x.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
    x.XFlush(display)
    runtime = tempfile.mkdtemp()
    env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, SVTN_MIDI_BACKEND="virtual")
    start = time.monotonic()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = {}  # window -> (time, order)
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
        if kind == MAP_NOTIFY and not event.map.override_redirect:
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
    seconds, position = min(mapped.values())
    return seconds * 1000, position - 1


def main():
    program = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 and not sys.argv[2].startswith("-") else 5
    warm = "--warm" in sys.argv
    shared = tempfile.mkdtemp()
    if warm:
        one_run(program, shared)
    times = []
    for _ in range(runs):
        home = shared if warm else tempfile.mkdtemp()
        result = one_run(program, home)
        if result is None:
            print("no window stayed mapped")
            continue
        ms, before = result
        times.append(ms)
        print(f"lasting window mapped after {ms:.0f} ms ({before} window(s) mapped and gone before it)")
    if times:
        print(f"median {statistics.median(times):.0f} ms over {len(times)} runs")


if __name__ == "__main__":
    main()
