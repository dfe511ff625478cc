#!/usr/bin/env bash
# The program page against the simulated instrument: a library named on the command line is
# received from the instrument with "Receive ALL"; a click on a row sends that program to the
# instrument's edit buffer; a double-click renames a program and Save writes the new name into the
# program's entry of the library file; dragging rows 3 and 4 to the top reorders the programs and
# renumbers the favourites in the saved file, and Ctrl+Z puts both back.
# Arguments: the application, the simulator program.
set -euo pipefail
app="$1"
simulator="$2"
source "$(dirname "$0")/instrument_session.sh"

# A library of favourites only, favourite 0 on program 3 and favourite 1 on program 0.
library="$session/Page.svtnlib"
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

# The library file as "name|name|...;favourites": the 200 program names in entry order.
library_summary() {
    python3 - "$library" <<'PYTHON'
import re, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as archive:
    names = [archive.read("Prog_%03d.prog_bin" % n)[4:16].split(b"\0")[0].decode("latin-1").rstrip()
             for n in range(200)]
    favourites = re.findall(r"<Data>(\d+)</Data>", archive.read("FavoriteData.fav_data").decode())
print("|".join(names) + ";" + ",".join(favourites))
PYTHON
}

hold_window_manager_atoms
start_simulator
start_app "$library"
title="sorvatone Patch Archive - Page.svtnlib"
wait_until 60 "main window titled \"$title\"" has_window "$title"
main="$(window_titled "$title")"

# Window coordinates: rows of 25 pixels below the menu bar, the header, the tab bar and the
# table's header; the number column at the left, the name column beside it.
row_y() { echo $((148 + 25 * $1 + 12)); }
number_x=24
name_x=100

saved_title_within() {
    local end=$((SECONDS + $1)) step=1
    until has_window "$title"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        timeout 30 xdotool mousemove_relative -- "$step" 0 2> /dev/null || true
        step=$((-step))
        sleep 0.2
    done
}

# A key sent to the window right after a drag has ended is now and then not taken (the key goes
# to the window as an event sent by another client); a second press is what a user would do.
save() {
    timeout 5 xdotool key --window "$main" ctrl+s
    if ! saved_title_within 10; then
        echo "Ctrl+S was not taken; pressed again"
        timeout 5 xdotool key --window "$main" ctrl+s
    fi
    wait_for_ui 20 "saved title" has_window "$title"
}

# "Receive ALL" in the header fills the library from the instrument.
click "$main" 698 69
wait_for_ui 90 "the received library" has_window "$title (edited)"
wait_for_ui 20 "end of the receive" has_no_window "Receive Library"
save
before="$(library_summary)"
case "$before" in
    "Sim 000|Sim 001|Sim 002|Sim 003|Sim 004|"*";0,25,50,75,100,125,150,175") ;;
    *) fail "the received library was saved as: ${before:0:80}..." ;;
esac

# A click on a row sends its program to the instrument's edit buffer.
click "$main" "$number_x" "$(row_y 5)"
sent_sim_005() { edit_buffer_names | grep -qx "Sim 005"; }
wait_for_ui 20 "program \"Sim 005\" in the instrument's edit buffer" sent_sim_005
echo "the clicked program reached the instrument"

# A double-click on a name opens the rename editor; Return ends it, Save writes the file.
click "$main" "$name_x" "$(row_y 2)"
timeout 5 xdotool click --repeat 2 --delay 80 1
sleep 0.5
timeout 5 xdotool key ctrl+a
timeout 5 xdotool type --delay 30 "Renamed Prog"
timeout 5 xdotool key Return
wait_for_ui 20 "edited title after the rename" has_window "$title (edited)"
save
renamed="$(library_summary)"
case "$renamed" in
    "Sim 000|Sim 001|Renamed Prog|Sim 003|"*) echo "the new name is in the saved file" ;;
    *) fail "after the rename the file holds: ${renamed:0:80}..." ;;
esac

# Rows 3 and 4 selected and dragged above row 0.
click "$main" "$number_x" "$(row_y 3)"
timeout 5 xdotool keydown shift
click "$main" "$number_x" "$(row_y 4)"
timeout 5 xdotool keyup shift
timeout 5 xdotool mousemove --window "$main" "$number_x" "$(row_y 3)"
sleep 0.3
timeout 5 xdotool mousedown 1
for y in $(seq "$(row_y 3)" -8 150); do
    timeout 5 xdotool mousemove --window "$main" "$number_x" "$y"
    sleep 0.05
done
timeout 5 xdotool mousemove --window "$main" "$number_x" 150
sleep 0.3
timeout 5 xdotool mouseup 1
wait_for_ui 20 "edited title after the drag" has_window "$title (edited)"
save
moved="$(library_summary)"
case "$moved" in
    "Sim 003|Sim 004|Sim 000|Sim 001|Renamed Prog|Sim 005|"*";2,25,50,75,100,125,150,175") echo "the drag reordered the programs and the favourites" ;;
    *) fail "after the drag the file holds: ${moved:0:80}... ${moved##*;}" ;;
esac

# Ctrl+Z takes the whole drag back.
timeout 5 xdotool key --window "$main" ctrl+z
wait_for_ui 20 "edited title after the undo" has_window "$title (edited)"
save
[ "$(library_summary)" = "$renamed" ] || fail "the undo did not restore the order: $(library_summary | cut -c1-80)"
echo "the undo restored the order and the favourites"

kill -TERM "$app_pid"
expect_clean_exit_after 20 "the termination signal"
