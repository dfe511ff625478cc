#!/usr/bin/env bash
# Starts the application on a fresh HOME against the simulated instrument: the start-up search
# finds it and the whole library is received once, in order. The received library is an unsaved
# edit, so closing the window asks first and Cancel keeps the application; a termination signal
# asks too, and No ends it cleanly.
# Arguments: the application, the simulator program.
set -euo pipefail
app="$1"
simulator="$2"
source "$(dirname "$0")/instrument_session.sh"

hold_window_manager_atoms
start_simulator
start_app

edited_title="sorvatone Patch Archive - Untitled (edited)"
wait_until 90 "main window titled \"$edited_title\" after the receive" has_window "$edited_title"
main="$(window_titled "$edited_title")"
# The pointer rests on an empty part of the main window.
timeout 30 xdotool mousemove --window "$main" 420 480
# A second receive would begin at once; give it time to show.
sleep 2
has_window "Receive Library" && fail "the progress dialog is still open"

expected="$session/expected"
{
    echo search
    library_receive_requests
} > "$expected"
received_requests > "$session/received"
diff "$expected" "$session/received" > "$session/difference" || {
    head -n 20 "$session/difference"
    fail "the instrument did not receive exactly one library request sequence"
}
echo "the instrument received one library request sequence"

question="Unsaved Changes"
ask_to_close() {
    request_close "$main"
    wait_for_ui 60 "question after the $1 close request" has_window "$question"
    dialog="$(window_titled "$question")"
}
ask_to_close first
timeout 30 xdotool key --window "$dialog" Escape
wait_for_ui 60 "end of the question after Escape" has_no_window "$question"
sleep 1
app_running || fail "the application ended although the question was cancelled"
has_window "$edited_title" || fail "the main window changed after the cancelled question"

# A termination signal asks the same question; No ends the application.
kill -TERM "$app_pid"
wait_for_ui 60 "question after the termination signal" has_window "$question"
dialog="$(window_titled "$question")"
# The No button: second in the row at the dialog's foot.
click "$dialog" 165 $(($(window_height "$dialog") - 29))
wait_for_ui 60 "end of the question after No" has_no_window "$question"
expect_clean_exit_after 60 "No was answered"
