#!/usr/bin/env bash
# Start-up figures of the application under the current X display: time from process start until
# the main window is mapped and titled (the first paint follows within a frame), and the resident
# memory a few seconds after start-up. Each run gets a fresh HOME (so the first start installs the
# factory library); with --warm the same HOME is used for all runs after a first unmeasured one.
#   bench/startup_time.sh APP [RUNS] [--warm]
set -euo pipefail
app="$1"
runs="${2:-5}"
warm="${3:-}"
shared_home="$(mktemp -d)"
trap 'rm -rf "$shared_home"' EXIT

measure() {
    local home="$1"
    local start end pid wid=""
    start=$(date +%s%N)
    HOME="$home" SVTN_MIDI_BACKEND=virtual "$app" >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 1 2000); do
        wid="$(xdotool search --pid "$pid" --name "sorvatone Patch Archive - " 2>/dev/null | head -n 1 || true)"
        [ -n "$wid" ] && xdotool getwindowgeometry "$wid" >/dev/null 2>&1 && break
        sleep 0.005
    done
    end=$(date +%s%N)
    sleep 3
    local rss
    rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
    kill -TERM "$pid"
    wait "$pid" || true
    echo "window after $(( (end - start) / 1000000 )) ms, resident ${rss} kB"
}

if [ "$warm" = "--warm" ]; then
    measure "$shared_home" >/dev/null
fi
for _ in $(seq 1 "$runs"); do
    if [ "$warm" = "--warm" ]; then
        measure "$shared_home"
    else
        home="$(mktemp -d)"
        measure "$home"
        rm -rf "$home"
    fi
done
