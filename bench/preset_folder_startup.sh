#!/usr/bin/env bash
# Start-up with installed preset libraries against a start with an empty preset folder, side by
# side in one run (the runs alternate between the two homes): time from launch until the first
# command is served, Ctrl+Q pressed as soon as the main window is titled and served when the
# process has ended, and the part of it after the window showed. The installed libraries are
# COPIES copies of PRESET (16 by default), each installed as the application installs one: a copy
# in the preset folder and an entry in its index. Each start also installs the factory library,
# after them. Both homes are warmed by a first start. Prints the medians of RUNS.
# Run it under an X display, e.g. tests/scripts/own_x_server.sh bench/preset_folder_startup.sh ...
#   bench/preset_folder_startup.sh APP PRESET [COPIES] [RUNS] [CPU]
set -euo pipefail
app="$1"
preset="$2"
copies="${3:-16}"
runs="${4:-5}"
cpu="${5:-0}"
work="$(mktemp -d)"
pid=""
cleanup() {
    [ -n "$pid" ] && { kill -9 "$pid" 2> /dev/null || true; wait "$pid" 2> /dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT

# A home whose preferences ask for no device search and no receive at start.
make_home() {
    local folder="$work/$1/.config/Preferences/VELK sorvatone Patch Archive"
    mkdir -p "$folder/Preset Data"
    printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' '<PreferencesData>' '  <MidiPortAutoScan Value="0"/>' \
        '  <AutoReceive Value="0"/>' '</PreferencesData>' > "$folder/PreferencesData.xml"
    echo "$folder/Preset Data"
}
make_home empty > /dev/null
presets="$(make_home installed)"
{
    printf '%s' '<sorvatone_PresetInformation>'
    for i in $(seq 1 "$copies"); do
        cp "$preset" "$presets/Copy$i.isvtnpreset"
        printf '<Preset><DataID>Copy%d</DataID><File>Copy%d.isvtnpreset</File></Preset>' "$i" "$i"
    done
    printf '%s' '</sorvatone_PresetInformation>'
} > "$presets/PresetFileInformation.xml"
mkdir -m 700 -p "$work/runtime"

# Prints the milliseconds from launch to the end of the process, and from the titled window to it.
run_once() {
    local home="$work/$1" start shown end wid="" focused=""
    start=$(date +%s%N)
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$work/runtime" SVTN_MIDI_BACKEND=virtual \
        taskset -c "$cpu" "$app" > /dev/null 2>&1 &
    pid=$!
    for _ in $(seq 1 12000); do
        wid="$(xdotool search --pid "$pid" --name "sorvatone Patch Archive - " 2> /dev/null | head -n 1 || true)"
        [ -n "$wid" ] && xdotool getwindowgeometry "$wid" > /dev/null 2>&1 && break
        sleep 0.005
    done
    shown=$(date +%s%N)
    [ -n "$wid" ] || { echo "no titled window" >&2; exit 1; }
    for _ in $(seq 1 2000); do
        timeout 10 xdotool windowfocus "$wid" 2> /dev/null || true
        focused="$(timeout 10 xdotool getwindowfocus 2> /dev/null || true)"
        [ "$focused" = "$wid" ] && break
        sleep 0.005
    done
    [ "$focused" = "$wid" ] || { echo "the window took no focus" >&2; exit 1; }
    timeout 10 xdotool key ctrl+q
    for _ in $(seq 1 12000); do
        kill -0 "$pid" 2> /dev/null || break
        sleep 0.005
    done
    end=$(date +%s%N)
    kill -0 "$pid" 2> /dev/null && { echo "Ctrl+Q was not served within 60 s" >&2; exit 1; }
    wait "$pid" || true
    pid=""
    echo "$(( (end - start) / 1000000 )) $(( (end - shown) / 1000000 ))"
}

median() {
    sort -n | sed -n "$(( (runs + 1) / 2 ))p"
}

run_once empty > /dev/null
run_once installed > /dev/null
empty=()
installed=()
for _ in $(seq 1 "$runs"); do
    empty+=("$(run_once empty)")
    installed+=("$(run_once installed)")
done
printf '%-28s %16s  %20s\n' "preset folder" "launch to served" "window to served"
for kind in empty installed; do
    declare -n results="$kind"
    label="$kind"
    [ "$kind" = installed ] && label="$copies x $(basename "$preset")"
    printf '%-28s %13d ms  %17d ms\n' "$label" \
        "$(printf '%s\n' "${results[@]}" | cut -d' ' -f1 | median)" "$(printf '%s\n' "${results[@]}" | cut -d' ' -f2 | median)"
done
