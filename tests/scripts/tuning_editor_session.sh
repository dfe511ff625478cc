#!/usr/bin/env bash
# The microtuning editor against the simulated instrument, as a user drives it: showing the tab
# sends user scale 1 to the instrument's edit buffer; dragging the cent box of C4 sends nothing
# while the button is held and the edited scale once when it is released; Left and Right after a
# click in a box only page and send nothing (Up and Down there step the box, each an edit of its
# own, as the tuning tests check); Ctrl+S saves the edit into the library file's first
# scale; Ctrl+Z takes it back, and the instrument hears the restored scale once; a wheel notch and
# a typed entry each send the scale once, and Left right after the entry's Return shows the octave
# below; after another drag, WRITE (confirmed in the write warning) puts the scale into the
# instrument's user scale 1.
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
last_entry_48() { edit_buffer_scales | tail -n 1 | awk '{ print $145, $146, $147 }'; }
scale_count_is() { [ "$(scale_count)" -eq "$1" ]; }
# expect_scale_count N WHAT: exactly N scales heard so far.
expect_scale_count() {
    local heard
    heard="$(scale_count)"
    [ "$heard" -eq "$1" ] || fail "$heard scales heard $2, expected $1"
}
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
wait_until 60 "ports opened after the device search" ports_opened_after_search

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
# The drag's four steps took 0.8 s; the box followed them, the instrument heard nothing yet.
expect_scale_count "$before_drag" "while the cent box was dragged"
timeout 10 xdotool mouseup 1
wait_for_ui 20 "the scale sent when the drag ended" heard_more_scales_than "$before_drag"
dragged_entry="$(last_entry_60)"
[ "$dragged_entry" != "3C 00 00" ] || fail "the drag left C4 unchanged"
wait_until 20 "edited title after the drag" has_window "$title (edited)"
expect_scale_count $((before_drag + 1)) "after one drag"
echo "the drag sent C4 as $dragged_entry once, when it ended"

# A click in the box, then Left and Right: they only page.
click "$main" 163 417
for key in Left Right; do
    timeout 10 xdotool key --window "$main" "$key"
done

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
expect_scale_count $((before_drag + 1)) "after a click and Left and Right"
echo "Ctrl+S saved C4 as $saved_entry; Left and Right changed and sent nothing"

# Ctrl+Z: the library and the instrument go back to the equal-tempered C4, in one dump.
timeout 10 xdotool key --window "$main" ctrl+z
wait_for_ui 20 "the instrument hearing C4 restored after Ctrl+Z" last_entry_60_is "3C 00 00"
wait_until 20 "edited title after the undo" has_window "$title (edited)"
expect_scale_count $((before_drag + 2)) "after the undo"
echo "Ctrl+Z restored C4 on the instrument"

main="$(window_titled "$title (edited)")"

# One wheel notch up on the cent box of C4: one cent, one dump.
timeout 10 xdotool mousemove --window "$main" 163 417
sleep 0.3
timeout 10 xdotool click 4
wait_for_ui 20 "C4 one cent up after a wheel notch" last_entry_60_is "3C 01 24"
expect_scale_count $((before_drag + 3)) "after one wheel notch"
echo "a wheel notch sent C4 as 3C 01 24 once"

# A typed entry: a double click opens the box's editor, 10 and Return enter 10 cents (one dump),
# Left then shows the octave below, where the next wheel notch moves C3 (entry 48).
timeout 10 xdotool click --repeat 2 --delay 100 1
timeout 10 xdotool type --window "$main" "10"
timeout 10 xdotool key --window "$main" Return
wait_for_ui 20 "C4 at ten cents after the typed entry" last_entry_60_is "3C 0C 66"
expect_scale_count $((before_drag + 4)) "after one typed entry"
timeout 10 xdotool key --window "$main" Left
timeout 10 xdotool click 4
last_entry_48_is() { [ "$(last_entry_48)" = "$1" ]; }
wait_for_ui 20 "C3 one cent up after Left and a wheel notch" last_entry_48_is "30 01 24"
[ "$(last_entry_60)" = "3C 0C 66" ] || fail "C4 changed with the notch on the page below"
expect_scale_count $((before_drag + 5)) "after the notch on the page below"
timeout 10 xdotool key --window "$main" Right
echo "the typed entry sent C4 as 3C 0C 66 once; Left right after it showed the octave below"

# WRITE (after the write warning's OK) puts the edited scale into the instrument's user scale 1.
before_drag="$(scale_count)"
drag_c4_cent 8
timeout 10 xdotool mouseup 1
wait_for_ui 20 "the scale sent when the second drag ended" heard_more_scales_than "$before_drag"
second_entry="$(last_entry_60)"
[ "$second_entry" != "3C 0C 66" ] || fail "the second drag left C4 unchanged"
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
