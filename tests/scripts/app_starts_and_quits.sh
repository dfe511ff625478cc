#!/usr/bin/env bash
# Starts the application with a fresh HOME under the current X display, checks the main window's
# title, asks it to close and expects a clean exit. Optional second argument: screenshot path.
set -euo pipefail
app="$1"
shot="${2:-}"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
# A runtime folder of its own: another instance of the same user would otherwise be handed the
# command line, and this start would end without a window.
runtime="$home/runtime"
mkdir -m 700 "$runtime"
HOME="$home" XDG_RUNTIME_DIR="$runtime" "$app" &
pid=$!
wid=""
for _ in $(seq 1 100); do
    wid="$(timeout 5 xdotool search --pid "$pid" --name "sorvatone Patch Archive" 2>/dev/null | head -n 1 || true)"
    [ -n "$wid" ] && break
    sleep 0.1
done
if [ -z "$wid" ]; then
    echo "no main window appeared"; kill "$pid" 2>/dev/null || true; exit 1
fi
# The title is read again for a moment: the window may be found before its name is final, and
# the framework makes the window anew while it is set up (the window id found first can vanish).
title=""
for _ in $(seq 1 50); do
    for candidate in $(timeout 5 xdotool search --pid "$pid" --name "sorvatone Patch Archive" 2>/dev/null || true); do
        title="$(timeout 5 xdotool getwindowname "$candidate" 2>/dev/null || true)"
        [ "$title" = "sorvatone Patch Archive - Untitled" ] && break 2
    done
    sleep 0.1
done
echo "title: $title"
[ "$title" = "sorvatone Patch Archive - Untitled" ] || { echo "unexpected title"; kill "$pid"; exit 1; }
if [ -n "$shot" ] && command -v import >/dev/null; then
    sleep 0.5
    import -window root "$shot" || true
fi
kill -TERM "$pid"
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "application did not quit"; kill -9 "$pid"; exit 1
fi
status=0
wait "$pid" || status=$?
echo "quit with status $status"
[ "$status" -eq 0 ]
