#!/usr/bin/env bash
# The application is started before the instrument (the simulator program), as users most often
# start them: the search at start finds nothing and the start-up receive says so. Each case runs
# in a session of its own:
#   later  the user answers that, switches the instrument on and asks for Receive Library: the
#          exchange looks for the instrument again and receives the whole library. Then the
#          application is quit, the instrument stopped and the application started again without
#          it; switched on again, it gets the library from Write Library, whose confirmation the
#          preferences store as given
#   quit   a termination signal while the search that an exchange started runs ends the
#          application cleanly
# Arguments: the application, the simulator program; a third (one case above) runs that case
# alone; a fourth names a folder for screenshots.
set -euo pipefail
app="$1"
simulator="$2"
cases="later quit"

source "$(dirname "$0")/each_case.sh"
source "$(dirname "$0")/instrument_session.sh"

title="sorvatone Patch Archive - Untitled"

# write_preferences AUTO-RECEIVE: ports found by the search; writes not confirmed again (the
# answer "do not confirm from next time" stored).
write_preferences() {
    write_preferences_with MidiPortAutoScan=1 AutoReceive="$1" WarnBeforeWriting=0
}

# The last device search has ended: the instrument's connection closed after its request (a search
# holds its own connection; the ports are not opened after one that found nothing).
last_search_ended() {
    awk '/^F0 7D 50 00 [0-9A-F][0-9A-F] F7$/ { ended = 0 } $0 == "disconnected" { ended = 1 } END { exit ! ended }' "$instrument_log"
}

# start_without_instrument: the application starts, its search finds nothing, and the start-up
# receive's not-found message is answered.
start_without_instrument() {
    start_app
    wait_until 90 "the start-up receive's progress dialog" has_window "Receive Library"
    shot not-found
    wait_for_ui 60 "the not-found message answered with Return" answer_with_return "Receive Library"
    has_window "$title" || fail "the main window changed after a receive that found no instrument"
    echo "the start-up receive found no instrument and was answered"
}

# The requests since the instrument started: one device search, then those of a whole receive.
searched_then_received() {
    { echo search; library_receive_requests; } > "$session/expected"
    received_requests > "$session/received"
    cmp -s "$session/expected" "$session/received"
}

# The instrument heard a whole library written: every program, the global data read back and
# written, every user tuning.
library_written() {
    [ "$(count_requests search)" -eq 1 ] && [ "$(count_function 4C)" -eq 200 ] && [ "$(count_function 51)" -eq 1 ] \
        && [ "$(count_function 44)" -eq 6 ] && [ "$(count_function 45)" -eq 6 ]
}

searched_twice() {
    [ "$(count_requests search)" -ge 2 ]
}

hold_window_manager_atoms
case "$case_name" in
    later)
        write_preferences 1
        start_without_instrument
        start_simulator
        key_to "$(window_titled "$title")" ctrl+l
        wait_for_ui 60 "device search followed by the whole library's requests at the instrument" searched_then_received
        wait_for_ui 30 "the progress dialog to close by itself (it stays only after a failure)" has_no_window "Receive Library"
        wait_for_ui 30 "the received library in the main window" has_window "$title (edited)"
        shot received
        echo "Receive Library found the instrument switched on after the start and got the whole library"

        key_to "$(window_titled "$title (edited)")" ctrl+q
        wait_for_ui 30 "the unsaved-changes question after Ctrl+Q" has_window "Unsaved Changes"
        key_to "$(window_titled "Unsaved Changes")" n
        expect_clean_exit_after 30 "No was answered"
        stop_simulator TERM

        start_without_instrument
        start_simulator
        key_to "$(window_titled "$title")" ctrl+t
        wait_for_ui 60 "device search followed by the whole library written at the instrument" library_written
        wait_for_ui 30 "the progress dialog to close by itself (it stays only after a failure)" has_no_window "Write Library"
        shot written
        echo "Write Library found the instrument switched on after the restart and wrote the whole library"
        key_to "$(window_titled "$title")" ctrl+q
        expect_clean_exit_after 30 "Ctrl+Q"
        ;;
    quit)
        # No start-up receive, and an instrument that stays silent: the exchange's search waits
        # its whole time for an answer.
        write_preferences 0
        start_simulator --silent
        start_app
        wait_until 90 "main window titled \"$title\"" has_window "$title"
        wait_until 60 "the search at start to end" last_search_ended
        key_to "$(window_titled "$title")" ctrl+l
        wait_until 60 "the exchange's search at the instrument" searched_twice
        last_search_ended && ended_before_signal=1 || ended_before_signal=0
        kill -TERM "$app_pid"
        expect_clean_exit_after 30 "the termination signal during the exchange's search"
        # A loaded machine may have ended the search before the signal came.
        if [ "$ended_before_signal" -eq 0 ]; then
            echo "the signal came while the exchange's search ran"
        else
            echo "the exchange's search had ended before the signal"
        fi
        ;;
esac
