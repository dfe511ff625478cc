#!/usr/bin/env bash
# Starts the application with an unreadable library named on its command line, against the
# simulated instrument. The read-error alert holds the start-up while the first device search
# ends behind it, so the start-up handling runs inside the alert's loop. Closing the alert must
# not start another search or a receive: the instrument gets one search request and nothing else.
# Arguments: the application, the simulator program.
set -euo pipefail
app="$1"
simulator="$2"
source "$(dirname "$0")/instrument_session.sh"

library="$session/Broken.svtnlib"
echo "not an archive" > "$library"

hold_window_manager_atoms
start_simulator
start_app "$library"

alert="Error"
wait_until 60 "read-error alert" has_window "$alert"
# The instrument answers at once; the handling of the search's end opens the ports it found.
wait_until 60 "ports opened after the device search" ports_opened_after_search
has_window "$alert" || fail "the alert closed by itself"

dialog="$(window_titled "$alert")"
timeout 30 xdotool key --window "$dialog" Escape
wait_for_ui 60 "end of the alert after Escape" has_no_window "$alert"

untitled="sorvatone Patch Archive - Untitled"
wait_until 60 "main window titled \"$untitled\"" has_window "$untitled"
# A second search would be sent at once and answered; give it ample time to show.
sleep 5
received_requests > "$session/received"
echo search | diff - "$session/received" || fail "the instrument received more than the one device search"
echo "one device search, nothing received"

kill -TERM "$app_pid"
expect_clean_exit_after 60 "the termination signal"
