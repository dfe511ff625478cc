#!/usr/bin/env bash
# Processor time an idle application uses while the "No sorvatone was found" alert is open (the
# virtual MIDI backend has no instrument, so the start-up's device search ends with it), against
# the empty yardstick window doing nothing. Each figure is the time all of the process's threads
# spent on a processor over 10 seconds, read from the scheduler in nanoseconds (the user + system
# ticks of /proc/PID/stat count in hundredths of a second, too coarse for idle figures).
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

cpu_nanoseconds() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d\n", sum }'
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
    # Start-up work that runs after the first paint (pictures decoded ahead) is over by then.
    sleep 3
    local before after
    before="$(cpu_nanoseconds "$pid")"
    sleep "$seconds"
    after="$(cpu_nanoseconds "$pid")"
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    rm -rf "$work/home" "$work/runtime"
    echo $(( (after - before) / 1000000 ))
}

echo "application with the alert open: $(measure "$app" 2) ms per ${seconds} s"
echo "empty window:                    $(measure "$yardstick" 1) ms per ${seconds} s"
