#!/usr/bin/env bash
# The microtuning editor against the simulated instrument, as a user drives it: showing the tab
# sends user scale 1 to the instrument's edit buffer; dragging the cent box of C4 sends the scale
# live while the button is still held; Ctrl+S saves the edit into the library file's first scale;
# Ctrl+Z takes it back, and the instrument hears the restored scale; after another drag, WRITE
# (confirmed in the write warning) puts the scale into the instrument's user scale 1.
# Arguments: the application, the simulator program.
set -euo pipefail
app="$1"
simulator="$2"
source "$(dirname "$0")/instrument_session.sh"

# A library of defaults (every scale equal-tempered): the manifest and the favourites, written
# by Python's own zip module. Opened from the command line, so nothing is received at start-up
# and Ctrl+S saves straight into it.
library="$session/Tunings.svtnlib"
python3 - "$library" <<'PYTHON'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as archive:
    archive.writestr("FileInformation.xml",
                     '<?xml version="1.0" encoding="UTF-8"?>\n<VelkTNLibrarian_Data><Product>sorvatone</Product>'
                     '<Contents><FavoriteData><File>FavoriteData.fav_data</File></FavoriteData></Contents>'
                     '</VelkTNLibrarian_Data>\n')
    archive.writestr("FavoriteData.fav_data",
                     '<?xml version="1.0" encoding="UTF-8"?>\n<sorvatone_Favorite><Bank>'
                     + "".join("<Data>%d</Data>" % n for n in range(8)) + '</Bank></sorvatone_Favorite>\n')
PYTHON

# The scales the instrument heard for a slot (7F: its edit buffer), one line each: the 384 data
# bytes.
scales_for() {
    awk -v slot="$1" '$2 == "7D" && $3 ~ /^3/ && $4 == "00" && $7 == "44" && $8 == slot && NF == 393 {
             line = $9; for (i = 10; i <= 392; ++i) line = line " " $i; print line }' "$instrument_log"
}
edit_buffer_scales() { scales_for 7F; }
scale_count() { edit_buffer_scales | wc -l; }
# Entry 60 (C4) of the last scale heard for the edit buffer, or for user scale 1 (slot 00).
last_entry_60() { edit_buffer_scales | tail -n 1 | awk '{ print $181, $182, $183 }'; }
written_entry_60() { scales_for 00 | tail -n 1 | awk '{ print $181, $182, $183 }'; }
written_entry_60_is() { [ "$(written_entry_60)" = "$1" ]; }
heard_more_scales_than() { [ "$(scale_count)" -gt "$1" ]; }
last_entry_60_is() { [ "$(last_entry_60)" = "$1" ]; }
last_entry_60_is_not() { [ -n "$(last_entry_60)" ] && [ "$(last_entry_60)" != "$1" ]; }

equal_tempered="$(python3 -c 'print(" ".join("%02X 00 00" % n for n in range(128)))')"

hold_window_manager_atoms
start_simulator
start_app "$library"

title="sorvatone Patch Archive - Tunings.svtnlib"
wait_until 60 "main window titled \"$title\"" has_window "$title"
main="$(window_titled "$title")"
found_instrument() { [ "$(count_requests search)" -ge 1 ]; }
wait_until 60 "device search request" found_instrument
sleep 1

# The MICROTUNING tab (the second tab, right of PROGRAM).
click "$main" 271 104
wait_for_ui 20 "scale sent to the edit buffer when the tab was shown" heard_more_scales_than 0
[ "$(edit_buffer_scales | head -n 1)" = "$equal_tempered" ] || fail "the first scale heard is not user scale 1"
echo "showing the tab sent user scale 1 to the instrument"

# drag_c4_cent PIXELS: drags the cent box of key C4 (the editor sits at x 75 below the 120-pixel
# header and tabs; the box at 72, 288 of the editor) down by four steps of PIXELS, still held.
drag_c4_cent() {
    timeout 10 xdotool mousemove --window "$main" 163 417
    sleep 0.3
    timeout 10 xdotool mousedown 1
    for step in 1 2 3 4; do
        timeout 10 xdotool mousemove_relative -- 0 "$1"
        sleep 0.2
    done
}

before_drag="$(scale_count)"
drag_c4_cent 15
wait_for_ui 20 "a live send while the cent box is dragged" last_entry_60_is_not "3C 00 00"
during_drag="$(scale_count)"
[ "$during_drag" -gt "$before_drag" ] || fail "nothing was sent during the drag"
timeout 10 xdotool mouseup 1
sleep 1
dragged_entry="$(last_entry_60)"
[ "$dragged_entry" != "3C 00 00" ] || fail "the drag left C4 unchanged"
echo "the drag sent C4 as $dragged_entry while the button was held"
wait_until 20 "edited title after the drag" has_window "$title (edited)"

# Ctrl+S with the pointer resting on the editor: the library file holds the edited entry.
timeout 10 xdotool key --window "$main" ctrl+s
wait_for_ui 20 "the title without the edited mark after Ctrl+S" has_window "$title"
saved_entry="$(python3 - "$library" <<'PYTHON'
import sys, zipfile
data = zipfile.ZipFile(sys.argv[1]).read("TunS_000.TunS_bin")
print(" ".join("%02X" % b for b in data[180:183]))
PYTHON
)"
[ "$saved_entry" = "$dragged_entry" ] || fail "the saved scale holds C4 as $saved_entry, expected $dragged_entry"
echo "Ctrl+S saved C4 as $saved_entry"

# Ctrl+Z: the library and the instrument go back to the equal-tempered C4.
timeout 10 xdotool key --window "$main" ctrl+z
wait_for_ui 20 "the instrument hearing C4 restored after Ctrl+Z" last_entry_60_is "3C 00 00"
wait_until 20 "edited title after the undo" has_window "$title (edited)"
echo "Ctrl+Z restored C4 on the instrument"

main="$(window_titled "$title (edited)")"

# WRITE (after the write warning's OK) puts the edited scale into the instrument's user scale 1.
drag_c4_cent 8
timeout 10 xdotool mouseup 1
sleep 1
second_entry="$(last_entry_60)"
[ "$second_entry" != "3C 00 00" ] || fail "the second drag left C4 unchanged"
click "$main" 636 330
warning="Write to the sorvatone"
wait_for_ui 20 "write warning after WRITE" has_window "$warning"
dialog="$(window_titled "$warning")"
click "$dialog" 404 $(($(window_height "$dialog") - 110 + 84))
wait_for_ui 30 "user scale 1 written with C4 as $second_entry" written_entry_60_is "$second_entry"
echo "WRITE put C4 as $second_entry into the instrument's user scale 1"

question="Unsaved Changes"
kill -TERM "$app_pid"
wait_for_ui 20 "question after the termination signal" has_window "$question"
dialog="$(window_titled "$question")"
# The No button: second in the row at the dialog's foot.
click "$dialog" 165 $(($(window_height "$dialog") - 29))
wait_for_ui 20 "end of the question after No" has_no_window "$question"
expect_clean_exit_after 20 "No was answered"
