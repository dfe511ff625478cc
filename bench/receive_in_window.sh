#!/usr/bin/env bash
# Time of a whole-library receive in the real application window against the simulated instrument
# answering at once over the socket backend: from the receive's identity request to the request
# for the last tuning octave, as the instrument sees them (each reply follows its request within
# microseconds). The receive is the start-up's automatic one, after the device search.
#   bench/receive_in_window.sh APP SIMULATOR [RUNS]
set -euo pipefail
app="$1"
simulator="$2"
runs="${3:-5}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

one_run() {
    local run="$1"
    local dir="$work/$run"
    mkdir -p "$dir/home"
    mkdir -m 700 "$dir/runtime"
    "$simulator" "$dir/sock" --log > "$dir/fifo.out" &
    local simulator_pid=$!
    # Each message the instrument receives, stamped with the time it was logged.
    tail -F -n +1 "$dir/fifo.out" 2>/dev/null | perl -MTime::HiRes=time -ne '$|=1; printf "%.6f %s", time, $_' > "$dir/log" &
    local stamp_pid=$!
    for _ in $(seq 1 100); do grep -q ' listening ' "$dir/log" && break; sleep 0.05; done
    env -u XDG_CONFIG_HOME HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" SVTN_MIDI_BACKEND="socket:$dir/sock" \
        "$app" > "$dir/app.out" 2>&1 &
    local app_pid=$!
    # The last request of a library receive: the dump request of octave 6 (F0 7D 3n 00 .. 15 05 F7).
    for _ in $(seq 1 600); do
        grep -qE ' F0 7D 3[0-9A-F] 00 [0-9A-F]{2} [0-9A-F]{2} 15 05 F7$' "$dir/log" && break
        sleep 0.05
    done
    kill -9 "$app_pid" "$simulator_pid" 2>/dev/null || true
    wait "$app_pid" "$simulator_pid" 2>/dev/null || true
    pkill -P "$stamp_pid" 2>/dev/null || true
    kill "$stamp_pid" 2>/dev/null || true
    awk '
        / F0 7E 7F 06 01 F7$/ && ! start { start = $1 }
        / F0 7D 3[0-9A-F] 00 [0-9A-F][0-9A-F] [0-9A-F][0-9A-F] 15 05 F7$/ { end = $1 }
        END { if (start && end) printf "%.1f\n", (end - start) * 1000; else print "none" }
    ' "$dir/log"
}

results=()
for run in $(seq 1 "$runs"); do
    ms="$(one_run "$run")"
    echo "run $run: ${ms} ms"
    results+=("$ms")
    sleep 1
done
printf '%s\n' "${results[@]}" | grep -v none | sort -n | awk '{ a[NR] = $1 } END { if (NR) printf "median: %.1f ms over %d runs\n", (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2), NR }'
