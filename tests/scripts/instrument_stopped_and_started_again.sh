#!/usr/bin/env bash
# The instrument (the simulator program) is stopped and started again while the application runs;
# each way back to it is tried in a session of its own, and in each a Receive Library gets the
# library from it afterwards:
#   startup  the ports the start-up's automatic search found and received through: the next
#            exchange opens them anew
#   search   a device search from Preferences (OK) opens them anew at its end, before any exchange
#   middle   the instrument stops in the middle of a receive (ports named in the preferences),
#            which the user then cancels: the library stays as it was, and the next receive
#            opens the ports anew
#   during   the instrument stops in the middle of a receive and starts again at once: the same
#            receive opens the ports anew while it waits, starts over and gets the library
# Arguments: the application, the simulator program; a third (one case above) runs that case
# alone; a fourth names a folder for screenshots.
set -euo pipefail
app="$1"
simulator="$2"
cases="startup search middle during"

source "$(dirname "$0")/each_case.sh"
source "$(dirname "$0")/instrument_session.sh"

port="Socket Bridge - MIDI"
title="sorvatone Patch Archive - Untitled"
progress="Receive Library"

# write_preferences AUTO-SCAN AUTO-RECEIVE
write_preferences() {
    write_preferences_with MidiPortAutoScan="$1" AutoReceive="$2" MidiInPort="$port" MidiOutPort="$port"
}

# focus_ring_on WINDOW: the window shows the keyboard focus ring, as a progress dialog does on
# its OK button once its exchange has ended (while it runs, no button shows one).
focus_ring_on() {
    timeout 30 import -window "$1" -depth 8 "$session/ring.ppm" 2> /dev/null || return 1
    python3 - "$session/ring.ppm" <<'PYTHON'
import re, sys
data = open(sys.argv[1], "rb").read()
header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+\d+\s", data)
pixels = data[header.end():]
ring = sum(1 for i in range(0, len(pixels) - 2, 3)
           if abs(pixels[i] - 0x35) < 40 and abs(pixels[i + 1] - 0x84) < 40 and abs(pixels[i + 2] - 0xe4) < 40)
sys.exit(0 if ring > 20 else 1)
PYTHON
}

# The application holds a connection to the instrument: the backend connects when a port opens.
instrument_connected() {
    grep -q " 03 .*${socket_path}\$" /proc/net/unix
}

instrument_disconnected() {
    ! instrument_connected
}

searched() {
    [ "$(count_requests search)" -ge 1 ]
}

# The requests since the instrument started, less the device search's.
requests_are() {
    received_requests | grep -v '^search$' > "$session/received" || true
    diff -q "$1" "$session/received" > /dev/null
}

programs_requested_at_least() {
    [ "$(count_requests program)" -ge "$1" ]
}

# The instrument (started afresh) heard the rest of a library receive: the requests of a whole one
# from some point on (from the start, as an exchange starts over), through its last.
rest_of_library_requested() {
    library_receive_requests > "$session/expected"
    received_requests | grep -v '^search$' > "$session/received" || true
    [ -s "$session/received" ] && tail -n "$(wc -l < "$session/received")" "$session/expected" | cmp -s - "$session/received"
}

# receive_succeeds CHECK...: the instrument heard the library's requests (as CHECK says) and the
# progress dialog closes by itself, as it does only after a receive that succeeded.
receive_succeeds() {
    wait_for_ui 90 "the library's requests at the instrument" "$@"
    wait_for_ui 30 "the progress dialog to close by itself (it stays only after a failure)" has_no_window "$progress"
    wait_for_ui 30 "the received library in the main window" has_window "$title (edited)"
}

# receive_whole_library WINDOW-TITLE: Ctrl+L in the main window gets the whole library.
receive_whole_library() {
    library_receive_requests > "$session/whole"
    key_to "$(window_titled "$1")" ctrl+l
    receive_succeeds requests_are "$session/whole"
    echo "a receive after the instrument came back got the whole library"
}

# start_slow_receive: ports by name and no start-up exchange; Ctrl+L starts a receive from an
# instrument slow enough to be stopped in its middle, and it is under way. Sets dialog.
start_slow_receive() {
    write_preferences 0 0
    start_simulator --reply-delay 100
    start_app
    wait_until 90 "main window titled \"$title\"" has_window "$title"
    wait_until 60 "connection to the instrument" instrument_connected
    key_to "$(window_titled "$title")" ctrl+l
    wait_for_ui 60 "the receive's progress dialog" has_window "$progress"
    wait_until 60 "program requests of the receive" programs_requested_at_least 5
    dialog="$(window_titled "$progress")"
}

hold_window_manager_atoms
case "$case_name" in
    startup)
        # The automatic search at start finds the instrument; the start-up receive follows.
        write_preferences 1 1
        start_simulator
        start_app
        wait_until 90 "the start-up receive (main window titled \"$title (edited)\")" has_window "$title (edited)"
        stop_simulator TERM
        start_simulator
        receive_whole_library "$title (edited)"
        ;;
    search)
        write_preferences 1 0
        start_simulator
        start_app
        wait_until 90 "main window titled \"$title\"" has_window "$title"
        wait_until 60 "ports opened after the start-up search" ports_opened_after_search
        stop_simulator KILL
        wait_until 30 "the connection to end" instrument_disconnected
        start_simulator
        key_to "$(window_titled "$title")" ctrl+comma
        wait_for_ui 20 "preferences dialog after Ctrl+," has_window "Preferences"
        dialog="$(window_titled "Preferences")"
        # OK at the bottom right of the dialog's 540 x 315 content, at the foot of its window.
        click "$dialog" 478 $(($(window_height "$dialog") - 315 + 290))
        wait_for_ui 20 "end of the preferences dialog after OK" has_no_window "Preferences"
        wait_until 60 "the device search request at the instrument" searched
        wait_until 60 "the ports opened anew after the search" instrument_connected
        shot after-search
        echo "the ports are open again after the search from Preferences"
        receive_whole_library "$title"
        ;;
    middle)
        start_slow_receive
        stop_simulator TERM
        # The receive waits in vain; the user gives up on it.
        key_to "$dialog" Escape
        wait_for_ui 60 "the cancelled receive to end (the focus ring on OK)" focus_ring_on "$dialog"
        shot cancelled-receive
        key_to "$dialog" Return
        wait_for_ui 30 "Return to close the cancelled receive's dialog" has_no_window "$progress"
        has_window "$title" || fail "the interrupted receive changed the library"
        echo "the interrupted receive left the library as it was"
        start_simulator
        receive_whole_library "$title"
        ;;
    during)
        start_slow_receive
        stop_simulator TERM
        start_simulator
        receive_succeeds rest_of_library_requested
        echo "the interrupted receive started over once the instrument was back and got the library"
        ;;
esac
shot received

key_to "$(window_titled "$title (edited)")" ctrl+q
wait_for_ui 30 "the unsaved-changes question after Ctrl+Q" has_window "Unsaved Changes"
key_to "$(window_titled "Unsaved Changes")" n
expect_clean_exit_after 30 "No was answered"
