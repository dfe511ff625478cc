#!/usr/bin/env bash
# A termination request (SIGTERM, as a logout or a shutdown sends) while the library holds an
# unsaved rename: whatever is open is ended as its own Cancel ends it, then "Unsaved Changes"
# is asked as with nothing open, and the application keeps running until it is answered. Yes
# then saves the rename through the save chooser, and the application ends. Each case runs in a
# session of its own:
#   nothing   nothing is open
#   receive   Receive Library runs against a slow instrument: it is cancelled
#   chooser   the application's own Save chooser is open: it is closed
# Arguments: the application, the simulator program; a third (one case above) runs that case
# alone; a fourth names a folder for screenshots.
set -euo pipefail
app="$1"
simulator="$2"
cases="nothing receive chooser"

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
esac
shot open

kill -TERM "$app_pid"
question="Unsaved Changes"
wait_for_ui 30 "the unsaved-changes question after the signal" has_window "$question"
shot question
for what in "Receive Library" "Save Library"; do
    has_no_window "$what" || fail "\"$what\" is still open beside the question"
done
at_question="$(count_requests program)"
sleep 1
app_running || fail "the application ended while the question was up"
has_window "$question" || fail "the question went away by itself"
if [ "$case_name" = receive ]; then
    [ "$(count_requests program)" -le $((at_question + 1)) ] || fail "the receive went on after the signal"
    [ "$at_question" -lt 200 ] || fail "the whole library was received"
fi
echo "$case_name: the signal asked \"$question\" and the application kept running"

# Yes: the library has no file yet, so the save chooser comes; the typed path saves the rename.
key_to "$(window_titled "$question")" Return
wait_for_ui 30 "the save chooser" has_window "Save Library"
saved="$session/Kept.svtnlib"
timeout 10 xdotool type --window "$(window_titled "Save Library")" --delay 30 "Kept.svtnlib" || fail "could not type"
key_to "$(window_titled "Save Library")" Return
expect_clean_exit_after 30 "the save that Yes asked for"
[ "$(program_in_library "$saved" 2 | cut -d'|' -f1)" = "kept name" ] \
    || fail "the saved library holds \"$(program_in_library "$saved" 2)\" as its third program"
echo "$case_name: the rename was saved and the application ended"
