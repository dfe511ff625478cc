#!/usr/bin/env bash
# A second device shares the instrument's line (the simulator program's --stray-instrument and
# --stray-identity: its messages are merged into the instrument's replies and come ahead of them,
# the instrument answering 20 ms late). Each case runs in a session of its own, with the ports
# named in the preferences and writes not confirmed again:
#   receive   another sorvatone on channel 1 sends its own dumps and acknowledgements with every
#             request: the library received at start is exact (written back whole, it leaves the
#             instrument's digest of its library as it was), and a click on row 2 sends the
#             instrument's program 2 ("Sim 002") to its edit buffer
#   write     the same second instrument: Write Library of a new library reads the instrument's
#             global data back between the programs and the tunings, and the instrument's global
#             settings outside the favourites are as they were
#   identity  another maker's device answers every identity request first: the library received
#             at start is exact, and a row click sends its program, as in receive
#   same      another sorvatone on the instrument's own channel answers every request first: the
#             start-up receive ends with the two-instruments message at the instrument's first
#             answer, nothing received is kept (the title is not marked edited), and a Write Library then
#             ends the same way at the global read, having written no global data and no tuning (the
#             other acknowledges the programs as the instrument does: they reach both)
# Arguments: the application, the simulator program; a third (one case above) runs that case
# alone; a fourth names a folder for screenshots.
set -euo pipefail
app="$1"
simulator="$2"
cases="receive write identity same"

source "$(dirname "$0")/each_case.sh"
source "$(dirname "$0")/instrument_session.sh"

port="Socket Bridge - MIDI"
title="sorvatone Patch Archive - Untitled"

# write_preferences AUTO-RECEIVE
write_preferences() {
    write_preferences_with MidiPortAutoScan=0 AutoReceive="$1" MidiInPort="$port" MidiOutPort="$port" WarnBeforeWriting=0
}

# write_library WINDOW-TITLE: Write Library, until its progress dialog has closed by itself.
write_library() {
    key_to "$(window_titled "$1")" ctrl+t
    wait_for_ui 60 "the write's progress dialog" has_window "Write Library"
    wait_for_ui 120 "the write's progress dialog to close by itself (it stays only after a failure)" \
        has_no_window "Write Library"
    [ "$(count_function 4C)" -eq 200 ] || fail "the instrument got $(count_function 4C) programs written"
}

# Quits without saving and waits for the instrument's digests after the application left.
quit_and_wait_for_the_digests() {
    key_to "$(window_titled "$1")" ctrl+q
    wait_for_ui 30 "the unsaved-changes question after Ctrl+Q" has_window "Unsaved Changes"
    key_to "$(window_titled "Unsaved Changes")" n
    expect_clean_exit_after 30 "No was answered"
    digests_after_leaving() { [ "$(grep -c '^global ' "$instrument_log")" -ge 2 ]; }
    wait_until 30 "the instrument's digests after the application left" digests_after_leaving
}

# The start-up receive, then the library written back: the instrument holds what it held.
receive_exactly() {
    write_preferences 1
    start_simulator --reply-delay 20 "$@"
    start_app
    wait_until 120 "the start-up receive (main window titled \"$title (edited)\")" has_window "$title (edited)"
    shot received
    # Rows of 25 pixels below the menu bar, the header, the tab bar and the table's header.
    click "$(window_titled "$title (edited)")" 24 $((148 + 25 * 2 + 12))
    sent_program_2() { edit_buffer_names | grep -qx "Sim 002"; }
    wait_for_ui 20 "the instrument's program 2 (\"Sim 002\") sent from row 2" sent_program_2
    write_library "$title (edited)"
    quit_and_wait_for_the_digests "$title (edited)"
    [ "$(last_digest library)" = "$(first_digest library)" ] \
        || fail "written back, the library received leaves $(last_digest library); the instrument held $(first_digest library)"
    echo "the library received is the instrument's, exactly"
}

hold_window_manager_atoms
case "$case_name" in
    receive)
        receive_exactly --stray-instrument 1
        ;;
    write)
        write_preferences 0
        start_simulator --reply-delay 20 --stray-instrument 1
        start_app
        wait_for_active_main_window "$title"
        write_library "$title"
        shot written
        [ "$(received_requests | grep -c '^global$')" -eq 1 ] || fail "the global data was not read back once"
        # The new library's programs replaced the instrument's; its settings stay.
        key_to "$main" ctrl+q
        expect_clean_exit_after 30 "Ctrl+Q"
        digests_after_leaving() { [ "$(grep -c '^global ' "$instrument_log")" -ge 2 ]; }
        wait_until 30 "the instrument's digests after the application left" digests_after_leaving
        [ "$(last_digest library)" != "$(first_digest library)" ] || fail "the write left the instrument's library as it was"
        [ "$(last_digest global)" = "$(first_digest global)" ] \
            || fail "the instrument's global settings became $(last_digest global); they were $(first_digest global)"
        echo "the instrument's global settings are as they were"
        ;;
    identity)
        receive_exactly --stray-identity
        ;;
    same)
        write_preferences 1
        start_simulator --reply-delay 20 --stray-instrument 0
        start_app
        wait_until 120 "the start-up receive's progress dialog" has_window "Receive Library"
        # The exchange has ended once the line stays quiet; the dialog stays only after a failure.
        line_quiet() {
            local before
            before="$(wc -l < "$instrument_log")"
            sleep 2
            [ "$(wc -l < "$instrument_log")" -eq "$before" ]
        }
        wait_for_ui 60 "the start-up receive to stop asking" line_quiet
        has_window "Receive Library" || fail "the receive ended as a success"
        asked="$(count_function 1C)"
        echo "the receive asked for $asked programs"
        # It stops at the instrument's first answer, 20 ms after the other's.
        [ "$asked" -lt 200 ] || fail "the receive asked for every program"
        shot receive-stopped
        wait_for_ui 30 "the receive's message answered with Return" answer_with_return "Receive Library"
        # Nothing received was kept: the title is not marked edited.
        main="$(window_titled "$title")" || fail "the main window is not titled \"$title\""
        focus_main_window() {
            timeout 10 xdotool windowfocus "$main" 2> /dev/null || true
            sleep 0.3
            focus_is "$main"
        }
        wait_for_ui 30 "the focus on the main window" focus_main_window
        key_to "$main" ctrl+t
        wait_for_ui 60 "the write's progress dialog" has_window "Write Library"
        wait_for_ui 60 "the write to stop asking" line_quiet
        has_window "Write Library" || fail "the write ended as a success"
        shot write-stopped
        [ "$(received_requests | grep -c '^global$')" -eq 1 ] && [ "$(count_function 51)" -eq 0 ] \
            && [ "$(count_function 44)" -eq 0 ] && [ "$(count_function 45)" -eq 0 ] \
            || fail "the write wrote $(count_function 51) global blocks and $(count_function 44) scales; the line carried: $(received_requests | awk '{ print $1, $2 }' | tr '\n' ',')"
        echo "the write stopped at the global read: $(count_function 4C) programs written, no global data, no tuning"
        wait_for_ui 30 "the write's message answered with Return" answer_with_return "Write Library"
        key_to "$(window_titled "$title")" ctrl+q
        expect_clean_exit_after 30 "Ctrl+Q"
        ;;
esac
