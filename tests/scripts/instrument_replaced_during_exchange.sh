#!/usr/bin/env bash
# The instrument (the simulator program) stops in the middle of an exchange and another one, with
# another memory (--memory-shift 7), starts on the same socket. The exchange starts over with the
# one that came back, from its identity request, and nothing of the first is mixed in. Each case
# runs in a session of its own, with the ports named in the preferences:
#   receive  Receive Library: the library in the window is the second instrument's from its first
#            program on (a click on row 2 sends "Sim 009", the second's program 2; the first
#            instrument had already sent its own)
#   write    Write Library (of the library received from the first at start): the second holds
#            the whole library afterwards, as its digest of it says when the application has gone
# Arguments: the application, the simulator program; a third (one case above) runs that case
# alone; a fourth names a folder for screenshots.
set -euo pipefail
app="$1"
simulator="$2"
cases="receive write"

source "$(dirname "$0")/each_case.sh"
source "$(dirname "$0")/instrument_session.sh"

port="Socket Bridge - MIDI"
title="sorvatone Patch Archive - Untitled"

# write_preferences AUTO-RECEIVE: ports by name, writes not confirmed again.
write_preferences() {
    write_preferences_with MidiPortAutoScan=0 AutoReceive="$1" MidiInPort="$port" MidiOutPort="$port" WarnBeforeWriting=0
}

at_least() {
    [ "$(count_function "$1")" -ge "$2" ]
}

# The instrument's digest of the library it holds: the first (at its start) or the last printed.
first_digest() { grep -m 1 '^library ' "$instrument_log"; }
last_digest() { grep '^library ' "$instrument_log" | tail -n 1; }

# The messages since the instrument's last identity request: the exchange started over there.
# (A request that was on its way as the port reopened may come before it.)
since_identity() {
    awk '$0 == "F0 7E 7F 06 01 F7" { n = 0; next } /^F0 / { kept[++n] = $0 } END { for (i = 1; i <= n; ++i) print kept[i] }' "$instrument_log"
}

identity_count() {
    grep -c '^F0 7E 7F 06 01 F7$' "$instrument_log" || true
}

# function_since_identity FUNCTION: how many messages of the function (hex) followed it.
function_since_identity() {
    since_identity | awk -v function_byte="$1" '$2 == "7D" && $7 == function_byte { n++ } END { print n + 0 }'
}

# replace_instrument WHAT FUNCTION: once the exchange has sent five requests of the function (hex)
# to the first instrument, it stops and the second starts.
replace_instrument() {
    wait_until 60 "five $1 at the first instrument" at_least "$2" 5
    stop_simulator TERM
    start_simulator --memory-shift 7
    echo "the instrument stopped in the middle of the $1 and another started"
}

# wait_for_exchange_end DIALOG: waits for the exchange's progress dialog to close by itself (it
# stays only after a failure) for as long as the exchange goes on, however slowly a busy machine
# lets it: fails once the instrument has heard nothing for 60 s (stretched for the load) with the
# dialog still up. The pointer moves a little meanwhile, as wait_for_ui's does.
wait_for_exchange_end() {
    local heard=-1 now quiet_since=$SECONDS step=1
    until has_no_window "$1"; do
        now="$(wc -l < "$instrument_log")"
        if [ "$now" != "$heard" ]; then
            heard="$now"
            quiet_since=$SECONDS
        fi
        [ $((SECONDS - quiet_since)) -lt "$(scaled_seconds 60)" ] \
            || fail "\"$1\" still open with the instrument hearing nothing for $(bound_text 60 "$(scaled_seconds 60)")"
        timeout 30 xdotool mousemove_relative -- "$step" 0 2> /dev/null || true
        step=$((-step))
        sleep 0.2
    done
}

quit_without_saving() {
    key_to "$(window_titled "$title (edited)")" ctrl+q
    wait_for_ui 30 "the unsaved-changes question after Ctrl+Q" has_window "Unsaved Changes"
    key_to "$(window_titled "Unsaved Changes")" n
    expect_clean_exit_after 30 "No was answered"
}

hold_window_manager_atoms
case "$case_name" in
    receive)
        write_preferences 0
        start_simulator --reply-delay 100
        start_app
        wait_for_active_main_window "$title"
        key_to "$main" ctrl+l
        wait_for_ui 60 "the receive's progress dialog" has_window "Receive Library"
        replace_instrument "program requests" 1C
        wait_for_exchange_end "Receive Library"
        wait_for_ui 30 "the received library in the main window" has_window "$title (edited)"
        [ "$(identity_count)" -eq 1 ] || fail "the second instrument heard $(identity_count) identity requests"
        [ "$(function_since_identity 1C)" -eq 200 ] \
            || fail "the second instrument was asked for $(function_since_identity 1C) programs after the identity request"
        shot received
        main="$(window_titled "$title (edited)")"
        # Rows of 25 pixels below the menu bar, the header, the tab bar and the table's header.
        click "$main" 24 $((148 + 25 * 2 + 12))
        sent_second_program_2() { edit_buffer_names | grep -qx "Sim 009"; }
        wait_for_ui 20 "the second instrument's program 2 (\"Sim 009\") sent from row 2" sent_second_program_2
        echo "the library received is the second instrument's from its first program on"
        quit_without_saving
        ;;
    write)
        write_preferences 1
        start_simulator --reply-delay 20
        start_app
        wait_until 120 "the start-up receive (main window titled \"$title (edited)\")" has_window "$title (edited)"
        library="$(first_digest)"
        key_to "$(window_titled "$title (edited)")" ctrl+t
        wait_for_ui 60 "the write's progress dialog" has_window "Write Library"
        replace_instrument "program writes" 4C
        [ "$(first_digest)" != "$library" ] || fail "the second instrument's memory is the first's"
        wait_for_exchange_end "Write Library"
        [ "$(identity_count)" -eq 1 ] || fail "the second instrument heard $(identity_count) identity requests"
        [ "$(function_since_identity 4C)" -eq 200 ] \
            || fail "the second instrument got $(function_since_identity 4C) programs written after the identity request"
        shot written
        quit_without_saving
        digest_after_leaving() { [ "$(grep -c '^library ' "$instrument_log")" -ge 2 ]; }
        wait_until 30 "the second instrument's digest after the application left" digest_after_leaving
        [ "$(last_digest)" = "$library" ] || fail "the second instrument holds $(last_digest), the library is $library"
        echo "the instrument that came back holds the whole library"
        ;;
esac
