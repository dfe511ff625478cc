#!/usr/bin/env bash
# A preferences file cut off in the middle, with more names than the reader takes: the application
# says once that the preferences were reset, keeps the damaged file beside the new one, and keeps
# every setting of its own that could still be read (here: no device search and no receive at
# start, and the preset window), but no other name. The next start reads the new file as it
# stands: it says nothing and keeps no second damaged copy.
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"

folder="$session/home/.config/Preferences/VELK sorvatone Patch Archive"
mkdir -p "$folder"
preferences="$folder/PreferencesData.xml"
{
    printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' '<PreferencesData>' \
        '  <MidiPortAutoScan Value="0"/>' '  <AutoReceive Value="0"/>'
    for i in $(seq 1 2000); do printf '  <Unknown%d Value="%d"/>\n' "$i" "$i"; done
    printf '%s\n' '  <ShowPresetWindow Value="1"/>' '  <LastSavedFolder Value="/home/someone/Sounds &amp; More"/>'
    printf '%s' '  <WarnBeforeWriting Val'
} > "$preferences"
cp "$preferences" "$session/damaged"

# value_of KEY: the Value of KEY in the preferences file, read as XML (fails when it is not).
value_of() {
    python3 - "$preferences" "$1" <<'PYTHON'
import sys, xml.etree.ElementTree as tree
element = tree.parse(sys.argv[1]).getroot().find(sys.argv[2])
print("" if element is None else element.get("Value"))
PYTHON
}

hold_window_manager_atoms
start_app_with_virtual_ports
notice="Preferences"
wait_until 60 "the notice that the preferences were reset" has_window "$notice"
[ -f "$folder/PreferencesData.xml.damaged" ] || fail "the damaged file was not kept"
cmp -s "$session/damaged" "$folder/PreferencesData.xml.damaged" || fail "the kept copy differs from the damaged file"
key_to "$(window_titled "$notice")" Return
wait_for_ui 30 "the notice to close" has_no_window "$notice"
title="sorvatone Patch Archive - Untitled"
wait_until 60 "main window titled \"$title\"" has_window "$title"
wait_until 60 "the preset window the kept setting asks for" has_window "Presets"
has_window "Receive Library" && fail "the start-up receive ran: the kept settings were lost"
key_to "$(window_titled "$title")" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"

for setting in "MidiPortAutoScan|0" "AutoReceive|0" "LastSavedFolder|/home/someone/Sounds & More"; do
    [ "$(value_of "${setting%%|*}")" = "${setting#*|}" ] || fail "${setting%%|*} was not kept: $(value_of "${setting%%|*}")"
done
[ -z "$(value_of Unknown1)" ] || fail "a name the application does not use was kept"
echo "the new preferences file reads and keeps the readable settings, and no other name"

# The next start reads the new file as it stands: no notice, and the kept copy is still the first.
start_app_with_virtual_ports
wait_until 60 "main window titled \"$title\"" has_window "$title"
wait_until 60 "the preset window" has_window "Presets"
has_window "$notice" && fail "the notice came again"
key_to "$(window_titled "$title")" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"
cmp -s "$session/damaged" "$folder/PreferencesData.xml.damaged" || fail "the next start kept another damaged copy"
[ "$(value_of AutoReceive)" = "0" ] || fail "a kept setting was lost at the next start"
echo "a damaged preferences file is kept, reported once, and its readable settings survive"
