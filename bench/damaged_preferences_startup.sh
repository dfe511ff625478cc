#!/usr/bin/env bash
# Start-up time with a preferences file that the reader refuses, by the file's shape: time from
# process start until the main window is mapped and titled, the application on one processor,
# and the processor time its threads had used by then (less swayed by a busy machine). The home
# is warmed by a first start (which installs the factory library); before each run the shaped
# file is put in place again and the kept damaged copy removed. Prints the medians of RUNS.
#   bench/damaged_preferences_startup.sh APP [RUNS] [CPU]
set -euo pipefail
app="$1"
runs="${2:-3}"
cpu="${3:-0}"
work="$(mktemp -d)"
pid=""
cleanup() {
    [ -n "$pid" ] && { kill -9 "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT

home="$work/home"
folder="$home/.config/Preferences/VELK sorvatone Patch Archive"
mkdir -p "$folder" "$work/shapes"
mkdir -m 700 -p "$work/runtime"

# The shapes, each a file the reader refuses (too many names, or cut off) and within 1 MiB.
python3 - "$work/shapes" <<'PYTHON'
import os, sys
out = sys.argv[1]
head = '<?xml version="1.0" encoding="UTF-8"?>\r\n\r\n<PreferencesData>\r\n'
def write(name, text):
    assert len(text.encode()) <= 1024 * 1024, name
    with open(os.path.join(out, name), "w") as f:
        f.write(text)
write("0-intact", head + '  <AutoReceive Value="0"/>\r\n</PreferencesData>\r\n')
for count in (8000, 16000, 32000, 50000):
    write("names-%05d" % count, head + "".join('<N%05d Value="1"/>\n' % i for i in range(count))
          + "</PreferencesData>\r\n")
write("one-name-repeated", head + '<N00001 Value="1"/>\n' * 50000)
write("open-brackets", "<a" * 524000)
write("ampersands", head + '  <MidiInPort Value="' + "&" * 1048000 + '"/>\r\n')
PYTHON

cpu_milliseconds() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d\n", sum / 1000000 }'
}

# Prints the milliseconds to the titled window and the processor milliseconds used by then.
run_once() {
    local start end used wid=""
    start=$(date +%s%N)
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$work/runtime" SVTN_MIDI_BACKEND=virtual \
        taskset -c "$cpu" "$app" > /dev/null 2>&1 &
    pid=$!
    for _ in $(seq 1 12000); do
        wid="$(xdotool search --pid "$pid" --name "sorvatone Patch Archive - " 2>/dev/null | head -n 1 || true)"
        [ -n "$wid" ] && xdotool getwindowgeometry "$wid" > /dev/null 2>&1 && break
        sleep 0.005
    done
    end=$(date +%s%N)
    used="$(cpu_milliseconds "$pid")"
    [ -n "$wid" ] || { echo "no titled window" >&2; exit 1; }
    kill -TERM "$pid"
    wait "$pid" || true
    pid=""
    echo "$(( (end - start) / 1000000 )) $used"
}

median() {
    sort -n | sed -n "$(( (runs + 1) / 2 ))p"
}

cp "$work/shapes/0-intact" "$folder/PreferencesData.xml"
run_once > /dev/null
printf '%-20s %9s  %9s  %9s\n' shape bytes window processor
for shape in "$work"/shapes/*; do
    results=()
    for _ in $(seq 1 "$runs"); do
        cp "$shape" "$folder/PreferencesData.xml"
        rm -f "$folder/PreferencesData.xml.damaged"
        results+=("$(run_once)")
    done
    window="$(printf '%s\n' "${results[@]}" | cut -d' ' -f1 | median)"
    processor="$(printf '%s\n' "${results[@]}" | cut -d' ' -f2 | median)"
    printf '%-20s %9d  %6d ms  %6d ms\n' "$(basename "$shape")" "$(stat -c %s "$shape")" "$window" "$processor"
done
