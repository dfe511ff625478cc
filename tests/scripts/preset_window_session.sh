#!/usr/bin/env bash
# Starts the application against the simulated instrument with the ports named in the
# preferences and nothing received at start-up. Ctrl+P twice gives one window "Presets"; a click
# on the factory library's node, Right (open) and Down (its first program) sends that program to
# the instrument's edit buffer once. Closing the preset window and quitting stores
# ShowPresetWindow 0 and the window's geometry.
# Arguments: the application, the simulator program.
set -euo pipefail
app="$1"
simulator="$2"
source "$(dirname "$0")/instrument_session.sh"

port="Socket Bridge - MIDI"
preferences_folder="$session/home/.config/Preferences/VELK sorvatone Patch Archive"
preferences_file="$preferences_folder/PreferencesData.xml"
mkdir -p "$preferences_folder"
cat > "$preferences_file" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<PreferencesData>
  <MidiPortAutoScan Value="0"/>
  <AutoReceive Value="0"/>
  <MidiInPort Value="$port"/>
  <MidiOutPort Value="$port"/>
</PreferencesData>
EOF

hold_window_manager_atoms
start_simulator
start_app

title="sorvatone Patch Archive - Untitled"
wait_until 90 "main window titled \"$title\"" has_window "$title"
wait_for_lasting_window "$title"

presets_windows() {
    local id count=0
    for id in $(timeout 5 xdotool search --onlyvisible --pid "$app_pid" --name . 2>/dev/null || true); do
        [ "$(timeout 5 xdotool getwindowname "$id" 2>/dev/null || true)" = "Presets" ] && count=$((count + 1))
    done
    echo "$count"
}
one_presets_window() {
    [ "$(presets_windows)" -eq 1 ]
}

for attempt in first second; do
    key_to "$main" ctrl+p
    wait_for_ui 20 "preset window after the $attempt Ctrl+P" one_presets_window
done
sleep 1
[ "$(presets_windows)" -eq 1 ] || fail "Ctrl+P twice gave $(presets_windows) preset windows"
echo "Ctrl+P twice gave one window titled Presets"

# Edit-buffer program writes (function 40) the instrument received.
edit_buffer_writes() {
    awk '$1 == "F0" && $2 == "7D" && $7 == "40"' "$instrument_log" | wc -l
}
[ "$(edit_buffer_writes)" -eq 0 ] || fail "a program was sent before any was chosen"

presets="$(window_titled "Presets")"
# The factory library is the first row of the tree.
click "$presets" 60 12
timeout 5 xdotool key --window "$presets" Right
sleep 0.5
timeout 5 xdotool key --window "$presets" Down
sent_once() {
    [ "$(edit_buffer_writes)" -ge 1 ]
}
wait_for_ui 30 "program sent to the edit buffer" sent_once
sleep 2
[ "$(edit_buffer_writes)" -eq 1 ] || fail "the chosen program was sent $(edit_buffer_writes) times"
echo "selecting a preset program sent it once"

request_close "$presets"
wait_for_ui 20 "preset window closed" has_no_window "Presets"

key_to "$main" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"

stored() {
    sed -n "s/.*<$1 Value=\"\\([^\"]*\\)\".*/\\1/p" "$preferences_file"
}
[ "$(stored ShowPresetWindow)" = "0" ] || fail "ShowPresetWindow is \"$(stored ShowPresetWindow)\", not 0"
for key in PresetWindowPositionX PresetWindowPositionY PresetWindowWidth PresetWindowHeight; do
    [ -n "$(stored "$key")" ] || fail "$key was not stored"
done
[ "$(stored PresetWindowWidth)" -ge 100 ] && [ "$(stored PresetWindowHeight)" -ge 100 ] \
    || fail "the stored size $(stored PresetWindowWidth) x $(stored PresetWindowHeight) is not the window's"
echo "closing and quitting stored ShowPresetWindow 0 and the geometry"
