#!/usr/bin/env bash
# A termination request (SIGTERM, as a logout or a shutdown sends) while the library holds an
# unsaved rename: whatever is open is ended as its own Cancel ends it, then "Unsaved Changes"
# is asked as with nothing open, and the application keeps running until it is answered. Yes
# then saves the rename through the save chooser, and the application ends. Each case runs in a
# session of its own:
#   nothing   nothing is open
#   receive   Receive Library runs against a slow instrument: it is cancelled
#   chooser   the application's own Save chooser is open: it is closed
#   rename    the rename box of the fourth program is open with text typed: the edit ends as
#             Escape ends it, and the question comes within 5 s
#   cent      the cent box of C4 in the tuning editor is open with text typed: likewise
# In the last two, Cancel to the question and then one Ctrl+Z leave the library unedited (the
# discarded text left no step of its own), and the saved file holds neither typed text.
# Arguments: the application, the simulator program; a third (one case above) runs that case
# alone; a fourth names a folder for screenshots.
set -euo pipefail
app="$1"
simulator="$2"
cases="nothing receive chooser rename cent"

source "$(dirname "$0")/each_case.sh"
source "$(dirname "$0")/instrument_session.sh"
source "$(dirname "$0")/library_files.sh"

hold_window_manager_atoms
# The chooser here is the application's own, whatever the machine has installed.
use_framework_chooser
# About 30 s for a whole library: the receive is still running when the signal comes.
start_simulator --reply-delay 150
write_preferences_with MidiPortAutoScan=1 AutoReceive=0
# The application's own chooser starts in the working folder.
cd "$session"
start_app
title="sorvatone Patch Archive - Untitled"
wait_for_active_main_window "$title"
wait_until 60 "the ports opened after the device search" ports_opened_after_search

# The third program renamed: a double-click on its name opens the rename box.
row_y() { echo $((148 + 25 * $1 + 12)); }
click "$main" 100 "$(row_y 2)"
timeout 10 xdotool click --repeat 2 --delay 80 1
sleep 0.5
timeout 10 xdotool key ctrl+a
timeout 10 xdotool type --delay 30 "kept name"
timeout 10 xdotool key Return
edited="$title (edited)"
wait_for_ui 30 "the rename to mark the library edited" has_window "$edited"

programs_asked_at_least() {
    [ "$(count_requests program)" -ge "$1" ]
}
case "$case_name" in
    nothing) ;;
    receive)
        key_to "$main" ctrl+l
        wait_for_ui 30 "the Receive Library dialog" has_window "Receive Library"
        wait_until 60 "the receive to be under way" programs_asked_at_least 3
        ;;
    chooser)
        key_to "$main" ctrl+s
        wait_for_ui 30 "the application's own Save chooser" has_window "Save Library"
        ;;
    rename)
        click "$main" 100 "$(row_y 3)"
        timeout 10 xdotool click --repeat 2 --delay 80 1
        sleep 0.5
        timeout 10 xdotool key ctrl+a
        timeout 10 xdotool type --delay 30 "lost name"
        ;;
    cent)
        # The MICROTUNING tab, then a double click on the cent box of C4 opens its entry.
        click "$main" 271 104
        sleep 1
        click "$main" 163 417
        timeout 10 xdotool click --repeat 2 --delay 100 1
        sleep 0.5
        timeout 10 xdotool type --delay 30 "50"
        ;;
esac
shot open

question="Unsaved Changes"
question_within=30
case "$case_name" in rename | cent) question_within=5 ;; esac
signalled=$SECONDS
kill -TERM "$app_pid"
wait_for_ui "$question_within" "the unsaved-changes question after the signal" has_window "$question"
echo "$case_name: the question came $((SECONDS - signalled)) s after the signal"
for what in "Receive Library" "Save Library"; do
    has_no_window "$what" || fail "\"$what\" is still open beside the question"
done
at_question="$(count_requests program)"
sleep 1
shot question
app_running || fail "the application ended while the question was up"
has_window "$question" || fail "the question went away by itself"
if [ "$case_name" = receive ]; then
    [ "$(count_requests program)" -le $((at_question + 1)) ] || fail "the receive went on after the signal"
    [ "$at_question" -lt 200 ] || fail "the whole library was received"
fi
echo "$case_name: the signal asked \"$question\" and the application kept running"

if [ "$case_name" = rename ] || [ "$case_name" = cent ]; then
    key_to "$(window_titled "$question")" Escape
    wait_for_ui 30 "the end of the question after Escape" has_no_window "$question"
    key_to "$main" ctrl+z
    wait_for_ui 30 "the library unedited after one Ctrl+Z (the rename was the only step)" has_window "$title"
    key_to "$main" ctrl+shift+z
    wait_for_ui 30 "the rename back after Ctrl+Shift+Z" has_window "$edited"
    echo "$case_name: the discarded text left no undo step"
    kill -TERM "$app_pid"
    wait_for_ui 30 "the unsaved-changes question after the second signal" has_window "$question"
fi

# Yes: the library has no file yet, so the save chooser comes; the typed path saves the rename.
key_to "$(window_titled "$question")" Return
wait_for_ui 30 "the save chooser" has_window "Save Library"
saved="$session/Kept.svtnlib"
timeout 10 xdotool type --window "$(window_titled "Save Library")" --delay 30 "Kept.svtnlib" || fail "could not type"
key_to "$(window_titled "Save Library")" Return
expect_clean_exit_after 30 "the save that Yes asked for"
[ "$(program_in_library "$saved" 2 | cut -d'|' -f1)" = "kept name" ] \
    || fail "the saved library holds \"$(program_in_library "$saved" 2)\" as its third program"
case "$case_name" in
    rename)
        [ "$(program_in_library "$saved" 3 | cut -d'|' -f1)" = "Init Program" ] \
            || fail "the saved library holds \"$(program_in_library "$saved" 3)\" as its fourth program"
        ;;
    cent)
        c4="$(python3 - "$saved" <<'PYTHON'
import sys, zipfile
data = zipfile.ZipFile(sys.argv[1]).read("TunS_000.TunS_bin")
print(" ".join("%02X" % b for b in data[180:183]))
PYTHON
)"
        [ "$c4" = "3C 00 00" ] || fail "the saved library holds C4 of user scale 1 as $c4"
        ;;
esac
echo "$case_name: the rename was saved and the application ended"
