#!/usr/bin/env bash
# One instrument on a line that repeats or changes under an exchange (the simulator program's
# --thru, --double-program and --panel-change-at-program; the instrument answering 20 ms late).
# Each case runs in a session of its own, with the ports named in the preferences and writes not
# confirmed again:
#   thru      every message the application sends comes back on its input: the library received
#             at start is exact, and written back whole it leaves the instrument's library and
#             global settings as they were
#   doubled   the answers about programs 0 and 17 (their dumps, the Acks of their writes) arrive
#             twice: the same
#   panel     a global setting is changed on the instrument's panel while program 100 is written
#             by a Write Library: the write ends in success and the setting stays changed
# Arguments: the application, the simulator program; a third (one case above) runs that case
# alone; a fourth names a folder for screenshots.
set -euo pipefail
app="$1"
simulator="$2"
cases="thru doubled panel"

source "$(dirname "$0")/each_case.sh"
source "$(dirname "$0")/instrument_session.sh"

port="Socket Bridge - MIDI"
title="sorvatone Patch Archive - Untitled"

# write_preferences AUTO-RECEIVE
write_preferences() {
    write_preferences_with MidiPortAutoScan=0 AutoReceive="$1" MidiInPort="$port" MidiOutPort="$port" WarnBeforeWriting=0
}

# write_library WINDOW-TITLE: Write Library, until its progress dialog has closed by itself (it
# stays only after a failure).
write_library() {
    key_to "$(window_titled "$1")" ctrl+t
    wait_for_ui 60 "the write's progress dialog" has_window "Write Library"
    wait_for_ui 120 "the write's progress dialog to close by itself (it stays only after a failure)" \
        has_no_window "Write Library"
    [ "$(count_function 4C)" -eq 200 ] || fail "the instrument got $(count_function 4C) programs written"
    [ "$(count_function 51)" -eq 1 ] || fail "the instrument got $(count_function 51) global blocks written"
    [ "$(count_function 45)" -eq 6 ] || fail "the instrument got $(count_function 45) octaves written"
}

# quit WINDOW-TITLE: quits, without saving what is unsaved, and waits for the instrument's
# digests after the application left.
quit() {
    key_to "$(window_titled "$1")" ctrl+q
    if [ "$1" != "$title" ]; then
        wait_for_ui 30 "the unsaved-changes question after Ctrl+Q" has_window "Unsaved Changes"
        key_to "$(window_titled "Unsaved Changes")" n
    fi
    expect_clean_exit_after 30 "Ctrl+Q"
    digests_after_leaving() { [ "$(grep -c '^global ' "$instrument_log")" -ge 2 ]; }
    wait_until 30 "the instrument's digests after the application left" digests_after_leaving
}

# The start-up receive, then the library written back: the instrument holds what it held.
receive_and_write_back() {
    write_preferences 1
    start_simulator --reply-delay 20 "$@"
    start_app
    wait_until 120 "the start-up receive (main window titled \"$title (edited)\")" has_window "$title (edited)"
    shot received
    write_library "$title (edited)"
    shot written
    quit "$title (edited)"
    [ "$(last_digest library)" = "$(first_digest library)" ] \
        || fail "written back, the library received leaves $(last_digest library); the instrument held $(first_digest library)"
    [ "$(last_digest global)" = "$(first_digest global)" ] \
        || fail "the instrument's global settings became $(last_digest global); they were $(first_digest global)"
    echo "the library received is the instrument's, exactly, and its settings are as they were"
}

hold_window_manager_atoms
case "$case_name" in
    thru)
        receive_and_write_back --thru
        ;;
    doubled)
        receive_and_write_back --double-program 0 --double-program 17
        ;;
    panel)
        write_preferences 0
        start_simulator --reply-delay 20 --panel-change-at-program 100
        start_app
        wait_for_active_main_window "$title"
        write_library "$title"
        shot written
        quit "$title"
        [ "$(last_digest library)" != "$(first_digest library)" ] || fail "the write left the instrument's library as it was"
        [ "$(last_digest global)" != "$(first_digest global)" ] \
            || fail "the global setting changed on the panel during the write went back to what it was"
        echo "the setting changed on the panel during the write is kept"
        ;;
esac
