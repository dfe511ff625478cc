#!/usr/bin/env bash
# The program list under a window manager (openbox), against the simulated instrument. The
# selected program's row is painted selected from the start (a library named on the command line)
# and after "Receive ALL". After a double-click on a row's Scale Set and Escape, Down and Up move
# the selection and change no program; a scale set chosen with the keys in the box's list is one
# undo step. Ctrl+click adds a row to the selection and takes it out again; Ctrl+drag copies a
# program (the window manager keeps Alt+drag for moving the window); a plain drag moves one.
# Arguments: the application, the simulator program.
set -euo pipefail
app="$1"
simulator="$2"
source "$(dirname "$0")/instrument_session.sh"
source "$(dirname "$0")/library_files.sh"
start_window_manager

library="$session/List.svtnlib"
write_library "$library"
start_simulator
start_app "$library"
title="sorvatone Patch Archive - List.svtnlib"
wait_for_lasting_window "$title"

# Window coordinates: rows of 25 pixels below the menu bar, the header, the tab bar and the
# table's header; the number column at the left, the scale-set column at the right.
row_y() { echo $((148 + 25 * $1 + 12)); }
number_x=24
scale_set_x=680

# The rows among the first ten that are painted selected (filled grey; the others are black at
# the left edge), as "0 4".
painted_rows() {
    timeout 30 import -window "$main" -depth 8 "$session/shot.ppm" 2> /dev/null || { echo "no picture"; return; }
    python3 - "$session/shot.ppm" <<'PYTHON'
import sys
data = open(sys.argv[1], "rb").read()
fields, position = [], 0
while len(fields) < 4:
    while data[position:position + 1].isspace():
        position += 1
    end = position
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[position:end])
    position = end
width = int(fields[1])
pixels = data[position + 1:]
rows = []
for row in range(10):
    offset = 3 * (width * (148 + 25 * row + 12) + 6)
    if max(pixels[offset:offset + 3]) > 0x30:
        rows.append(str(row))
print(" ".join(rows))
PYTHON
}
rows_painted() {
    [ "$(painted_rows)" = "$1" ]
}
expect_rows_painted() {
    wait_for_ui 20 "rows \"$1\" painted selected $2 (painted: \"$(painted_rows)\")" rows_painted "$1"
    echo "rows \"$1\" painted selected $2"
}

# The library file's program names, "|" between them, of the first ten entries.
saved_names() {
    python3 - "$library" <<'PYTHON'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as archive:
    print("|".join(archive.read("Prog_%03d.prog_bin" % n)[4:16].split(b"\0")[0].decode("latin-1").rstrip()
                   for n in range(10)))
PYTHON
}

# The application's windows on screen; the scale-set box's list is one of its own.
shown_windows() {
    timeout 30 xdotool search --onlyvisible --pid "$app_pid" --name "" 2> /dev/null | wc -l
}
# open_scale_set_list ROW: a double-click on the row's Scale Set, until its list is on screen.
open_scale_set_list() {
    local before
    before="$(shown_windows)"
    timeout 5 xdotool mousemove --window "$main" "$scale_set_x" "$(row_y "$1")"
    sleep 0.3
    timeout 5 xdotool click --repeat 2 --delay 80 1
    list_shown() { [ "$(shown_windows)" -gt "$before" ]; }
    wait_for_ui 20 "the scale-set list on screen" list_shown
}

press() {
    key_to "$main" "$1"
}
save() {
    press ctrl+s
    wait_for_ui 20 "saved title" has_window "$title"
}
# drag FROM_X FROM_Y TO_Y [KEY]: a press, a move in small steps and a release, KEY held throughout.
drag() {
    [ -z "${4:-}" ] || timeout 5 xdotool keydown "$4"
    timeout 5 xdotool mousemove --window "$main" "$1" "$2"
    sleep 0.3
    timeout 5 xdotool mousedown 1
    local step=8
    [ "$3" -gt "$2" ] || step=-8
    for y in $(seq "$2" "$step" "$3"); do
        timeout 5 xdotool mousemove --window "$main" "$1" "$y"
        sleep 0.05
    done
    timeout 5 xdotool mousemove --window "$main" "$1" "$3"
    sleep 0.3
    timeout 5 xdotool mouseup 1
    [ -z "${4:-}" ] || timeout 5 xdotool keyup "$4"
}

expect_rows_painted "0" "at the start"
click "$main" 698 69
wait_for_ui 90 "the received library" has_window "$title (edited)"
wait_for_ui 20 "end of the receive" has_no_window "Receive Library"
expect_rows_painted "0" "after the receive"
save
[ "$(saved_names)" = "Sim 000|Sim 001|Sim 002|Sim 003|Sim 004|Sim 005|Sim 006|Sim 007|Sim 008|Sim 009" ] \
    || fail "the received library was saved as: $(saved_names)"

# The scale-set box's list opened by a double-click and closed with Escape: the arrows are the list's.
windows="$(shown_windows)"
open_scale_set_list 0
press Escape
list_closed() { [ "$(shown_windows)" -eq "$windows" ]; }
wait_for_ui 20 "the scale-set list closed by Escape" list_closed
press Down
expect_rows_painted "1" "after Down"
press Up
expect_rows_painted "0" "after Up"
has_no_window "$title (edited)" || fail "the arrows after the scale-set list changed the library"
echo "after the scale-set list closed, the arrows moved the selection and changed nothing"

# A scale set chosen with the keys in the box's list is one undo step.
open_scale_set_list 0
press Down
press Down
press Return
wait_for_ui 20 "edited title after a scale set chosen with the keys" has_window "$title (edited)"
press ctrl+z
wait_for_ui 20 "saved title after the undo of the scale set" has_window "$title"
echo "a scale set chosen with the keys was one undo step"

# Ctrl+click adds a row to the selection and takes it out again.
click "$main" "$number_x" "$(row_y 2)"
expect_rows_painted "2" "after a click"
timeout 5 xdotool keydown ctrl
click "$main" "$number_x" "$(row_y 4)"
timeout 5 xdotool keyup ctrl
expect_rows_painted "2 4" "after a Ctrl+click"
timeout 5 xdotool keydown ctrl
click "$main" "$number_x" "$(row_y 4)"
timeout 5 xdotool keyup ctrl
expect_rows_painted "2" "after a second Ctrl+click"

# Ctrl+drag copies row 2 onto row 6; a plain drag moves row 0 into the gap above row 4.
drag "$number_x" "$(row_y 2)" "$(row_y 6)" ctrl
wait_for_ui 20 "edited title after the Ctrl+drag" has_window "$title (edited)"
expect_rows_painted "6" "after the Ctrl+drag"
save
[ "$(saved_names)" = "Sim 000|Sim 001|Sim 002|Sim 003|Sim 004|Sim 005|Sim 002|Sim 007|Sim 008|Sim 009" ] \
    || fail "after the Ctrl+drag the file holds: $(saved_names)"
echo "Ctrl+drag copied the program"

click "$main" "$number_x" "$(row_y 0)"
drag "$number_x" "$(row_y 0)" $(($(row_y 4) - 10))
wait_for_ui 20 "edited title after the drag" has_window "$title (edited)"
expect_rows_painted "3" "after the drag"
save
[ "$(saved_names)" = "Sim 001|Sim 002|Sim 003|Sim 000|Sim 004|Sim 005|Sim 002|Sim 007|Sim 008|Sim 009" ] \
    || fail "after the drag the file holds: $(saved_names)"
echo "a plain drag moved the program"

kill -TERM "$app_pid"
expect_clean_exit_after 20 "the termination signal"
