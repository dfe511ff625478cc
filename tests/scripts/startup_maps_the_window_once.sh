#!/usr/bin/env bash
# Starts the application under an X server with no window manager and watches the root window's
# children: the main window must be mapped once, complete, and stay. A window that is shown while
# it is still being built, then made anew, flashes on the screen at every start.
# Argument: the application.
set -euo pipefail
app="$1"
home="$(mktemp -d)"
events="$home/events"
mkdir -m 700 "$home/runtime"
xev_pid=""
app_pid=""
cleanup() {
    for pid in "$app_pid" "$xev_pid"; do
        [ -n "$pid" ] && { kill -9 "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
    done
    rm -rf "$home"
}
trap cleanup EXIT

xev -root -event substructure > "$events" &
xev_pid=$!
# xev prints its own window's events only once it listens; give it a moment to connect.
for _ in $(seq 1 50); do
    xdpyinfo > /dev/null 2>&1 && break
    sleep 0.1
done
sleep 0.5

HOME="$home" XDG_RUNTIME_DIR="$home/runtime" SVTN_MIDI_BACKEND=virtual "$app" > "$home/app.out" 2>&1 &
app_pid=$!
title=""
main=""
for _ in $(seq 1 300); do
    for candidate in $(timeout 5 xdotool search --pid "$app_pid" --name "sorvatone Patch Archive" 2>/dev/null || true); do
        title="$(timeout 5 xdotool getwindowname "$candidate" 2>/dev/null || true)"
        [ "$title" = "sorvatone Patch Archive - Untitled" ] && { main="$candidate"; break 2; }
    done
    sleep 0.1
done
[ -n "$main" ] || { echo "no main window appeared"; exit 1; }
main_hex="$(printf '0x%x' "$main")"
# The start-up ends with the receive's dialog, which tells that these ports reach no instrument:
# whatever it does after the title is set (the first paint, the device search, the dialog in a
# window of its own) has happened once that dialog shows.
dialog=""
for _ in $(seq 1 600); do
    for candidate in $(timeout 5 xdotool search --onlyvisible --pid "$app_pid" --name "Receive Library" 2>/dev/null || true); do
        [ "$(timeout 5 xdotool getwindowname "$candidate" 2>/dev/null || true)" = "Receive Library" ] && { dialog="$candidate"; break 2; }
    done
    sleep 0.1
done
[ -n "$dialog" ] || { echo "the start-up's receive dialog did not show"; exit 1; }
timeout 5 xdotool getwindowname "$main" > /dev/null 2>&1 || { echo "the main window $main_hex is gone"; exit 1; }
kill -TERM "$app_pid"
wait "$app_pid" || true
app_pid=""
kill "$xev_pid" 2>/dev/null || true
wait "$xev_pid" 2>/dev/null || true
xev_pid=""

# Top-level windows that are not override-redirect (tooltips and menus are), mapped up to and
# including the main window: only the main window itself. Dialogs come later, in windows of
# their own.
maps="$(awk -v main="$main_hex" '
    /^MapNotify event/ { getline; if ($0 ~ /override NO/) { n++; if ($0 ~ ("window " main ",")) { print n; exit } } }
' "$events")"
echo "windows mapped until the main window ($main_hex) was: ${maps:-none}"
if [ "$maps" != "1" ]; then
    echo "--- window events"
    grep -A1 -E '^(CreateNotify|MapNotify|UnmapNotify|DestroyNotify)' "$events" | head -n 60
    exit 1
fi
