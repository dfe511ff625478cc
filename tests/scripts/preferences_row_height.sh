#!/usr/bin/env bash
# Starts the application with the preset window open from the preferences (ShowPresetWindow 1).
# In the preferences dialog (Ctrl+,) the row-height slider moved to its last step and OK: the
# preferences file holds ProgramListHeight 40 at once, and the preset window's rows are laid out
# anew without a restart. Quitting with the preset window open keeps ShowPresetWindow 1.
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"

preferences_folder="$session/home/.config/Preferences/VELK sorvatone Patch Archive"
preferences_file="$preferences_folder/PreferencesData.xml"
mkdir -p "$preferences_folder"
cat > "$preferences_file" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<PreferencesData>
  <MidiPortAutoScan Value="0"/>
  <AutoReceive Value="0"/>
  <ShowPresetWindow Value="1"/>
  <ProgramListHeight Value="25"/>
</PreferencesData>
EOF

hold_window_manager_atoms
start_app_with_virtual_ports

title="sorvatone Patch Archive - Untitled"
wait_until 60 "main window titled \"$title\"" has_window "$title"
wait_until 60 "preset window opened at start-up" has_window "Presets"
wait_for_lasting_window "$title"
presets="$(window_titled "Presets")"

stored() {
    sed -n "s/.*<$1 Value=\"\\([^\"]*\\)\".*/\\1/p" "$preferences_file"
}

# Asked again at every look of a wait.
stored_is() {
    [ "$(stored "$1")" = "$2" ]
}
picture() {
    timeout 10 import -window "$1" "$session/$2.png" || fail "could not take a picture of the window"
    md5sum < "$session/$2.png"
}
sleep 1
before="$(picture "$presets" before)"
main_before="$(picture "$main" main-before)"

key_to "$main" ctrl+comma
wait_for_ui 20 "preferences dialog after Ctrl+," has_window "Preferences"
dialog="$(window_titled "Preferences")"
# The dialog's content is 540 x 315 at the foot of its window; the slider's last step is at its
# right end, OK at the bottom right.
top=$(($(window_height "$dialog") - 315))
click "$dialog" 396 $((top + 236))
sleep 0.5
click "$dialog" 478 $((top + 290))
wait_for_ui 20 "end of the preferences dialog after OK" has_no_window "Preferences"

wait_until 10 "ProgramListHeight 40 in the preferences file" stored_is ProgramListHeight 40
echo "the preferences file holds ProgramListHeight 40"
relaid() {
    [ "$(picture "$presets" after)" != "$before" ]
}
wait_for_ui 10 "new layout of the preset window's rows" relaid
main_relaid() {
    [ "$(picture "$main" main-after)" != "$main_before" ]
}
wait_for_ui 10 "new layout of the program list's rows" main_relaid
echo "the program list and the preset window's rows were laid out anew"

key_to "$main" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"
[ "$(stored ShowPresetWindow)" = "1" ] || fail "quitting with the preset window open stored ShowPresetWindow $(stored ShowPresetWindow)"
echo "quitting with the preset window open kept ShowPresetWindow 1"
