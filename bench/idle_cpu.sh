#!/usr/bin/env bash
# Processor time an idle application uses while the "No sorvatone was found" alert is open (the
# virtual MIDI backend has no instrument, so the start-up's device search ends with it), against
# the empty yardstick window doing nothing. Each figure is user + system time over 10 seconds.
#   bench/idle_cpu.sh APP YARDSTICK [SECONDS]
set -euo pipefail
app="$1"
yardstick="$2"
seconds="${3:-10}"
work="$(mktemp -d)"
pid=""
cleanup() {
    [ -n "$pid" ] && { kill -9 "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT

cpu_ticks() {
    awk '{ print $14 + $15 }' "/proc/$1/stat"
}

# measure PROGRAM WINDOW_COUNT: starts the program, waits until it shows that many windows, then
# reports its processor time over the interval.
measure() {
    local program="$1" windows="$2"
    mkdir -p "$work/home"
    mkdir -m 700 -p "$work/runtime"
    HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" SVTN_MIDI_BACKEND=virtual "$program" > /dev/null 2>&1 &
    pid=$!
    for _ in $(seq 1 300); do
        [ "$(timeout 5 xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null | wc -l)" -ge "$windows" ] && break
        sleep 0.1
    done
    sleep 1
    local before after hz
    hz="$(getconf CLK_TCK)"
    before="$(cpu_ticks "$pid")"
    sleep "$seconds"
    after="$(cpu_ticks "$pid")"
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    rm -rf "$work/home" "$work/runtime"
    echo $(( (after - before) * 1000 / hz ))
}

echo "application with the alert open: $(measure "$app" 2) ms per ${seconds} s"
echo "empty window:                    $(measure "$yardstick" 1) ms per ${seconds} s"
