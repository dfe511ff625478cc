#!/usr/bin/env bash
# A click on a program row sends the program to the instrument's edit buffer, also when the
# instrument was away: the application looks for it in the background, with no dialog. Each case
# runs in a session of its own, the ports found by the device search:
#   late  the application starts without the instrument and the start-up receive's not-found
#         message is answered; the instrument is switched on; a click on a row reaches it within
#         seconds, with no dialog
#   back  after the start-up receive from it, the instrument stops and starts again; the first row
#         clicked afterwards reaches it
#   tuning  the same with a tuning edited while the instrument is away (a wheel notch on a cent
#         box), and long enough for the search that began to end: once it is back, the instrument
#         gets the held tuning as well as the program of the row clicked
#   receive  as in late, but a click on Receive PROG comes 0.45 s after the row click that began a
#         search, with the instrument switched on in between (a signal to the silent simulator): the
#         exchange searches after that search, finds the instrument and receives the program
# Arguments: the application, the simulator program; a third (one case above) runs that case
# alone; a fourth names a folder for screenshots.
set -euo pipefail
app="$1"
simulator="$2"
cases="late back tuning receive"

source "$(dirname "$0")/each_case.sh"
source "$(dirname "$0")/instrument_session.sh"

title="sorvatone Patch Archive - Untitled"

# Rows of 25 pixels below the menu bar, the header, the tab bar and the table's header; the number
# column at the left.
row_y() { echo $((148 + 25 * $1 + 12)); }

# A program reached the instrument's edit buffer (function 40).
program_reached_instrument() {
    [ "$(count_function 40)" -ge 1 ]
}

# The scales the instrument heard for its edit buffer (function 44, slot 7F), one line each: the
# notes 60 (C4) entry, three bytes.
edit_buffer_c4_entries() {
    awk '$2 == "7D" && $4 == "00" && $7 == "44" && $8 == "7F" && NF == 393 { print $189, $190, $191 }' "$instrument_log"
}

app_windows() {
    timeout 30 xdotool search --onlyvisible --pid "$app_pid" --name . 2> /dev/null | wc -l
}

# click_row_and_expect_it N: a click on row N reaches the instrument with no window of the
# application's coming up meanwhile; says how long it took.
click_row_and_expect_it() {
    local windows started
    windows="$(app_windows)"
    click "$main" 24 "$(row_y "$1")"
    started="$(date +%s%N)"
    wait_until 20 "the clicked program at the instrument" program_reached_instrument
    echo "row $1 reached the instrument $((($(date +%s%N) - started) / 1000000)) ms after the click"
    echo "the instrument heard: $(received_requests | awk '{ print $1 }' | tr '\n' ' ')"
    [ "$(app_windows)" -eq "$windows" ] || fail "a window came up while the program was sent"
    focus_is "$main" || fail "the main window lost the focus"
}

edit_buffer_c4_heard() {
    [ -n "$(edit_buffer_c4_entries)" ]
}

# tuning_edit_heard ENTRY: the last scale the instrument heard for its edit buffer holds C4 other
# than ENTRY.
tuning_edit_heard() {
    local last
    last="$(edit_buffer_c4_entries | tail -n 1)"
    [ -n "$last" ] && [ "$last" != "$1" ]
}

searched_twice() {
    [ "$(count_requests search)" -ge 2 ]
}

# program_requested N: the instrument was asked for program N (a dump request, function 1C).
program_requested() {
    received_requests | grep -qx "program $1"
}

# focus_main TITLE: main is the main window titled TITLE, and it has the focus.
focus_main() {
    wait_until 60 "main window titled \"$1\"" has_window "$1"
    main="$(window_titled "$1")"
    timeout 10 xdotool windowfocus "$main" 2> /dev/null || true
    wait_until 30 "the focus on the main window" focus_is "$main"
}

# start_late: the application starts without the instrument (or with a silent one) and the
# start-up receive's not-found message is answered.
start_late() {
    start_app
    wait_until 90 "the start-up receive's progress dialog" has_window "Receive Library"
    wait_for_ui 60 "the not-found message answered with Return" answer_with_return "Receive Library"
}

hold_window_manager_atoms
write_preferences_with MidiPortAutoScan=1 AutoReceive=1
case "$case_name" in
    late)
        start_late
        start_simulator
        focus_main "$title"
        click_row_and_expect_it 3
        grep -q '^F0 7D 50 00 ' "$instrument_log" || fail "no device search found the instrument"
        shot sent
        key_to "$main" ctrl+q
        expect_clean_exit_after 30 "Ctrl+Q"
        ;;
    back)
        start_simulator
        start_app
        wait_until 90 "the start-up receive (main window titled \"$title (edited)\")" has_window "$title (edited)"
        focus_main "$title (edited)"
        stop_simulator TERM
        start_simulator
        click_row_and_expect_it 4
        edit_buffer_names | grep -qx "Sim 004" || fail "the instrument got $(edit_buffer_names | tr '\n' ' ')in place of row 4"
        shot sent
        key_to "$main" ctrl+q
        wait_for_ui 30 "the unsaved-changes question after Ctrl+Q" has_window "Unsaved Changes"
        key_to "$(window_titled "Unsaved Changes")" n
        expect_clean_exit_after 30 "No was answered"
        ;;
    tuning)
        start_simulator
        start_app
        wait_until 90 "the start-up receive (main window titled \"$title (edited)\")" has_window "$title (edited)"
        focus_main "$title (edited)"
        # The MICROTUNING tab sends user scale 1 to the edit buffer.
        click "$main" 271 104
        wait_for_ui 20 "user scale 1 at the instrument when the tab was shown" edit_buffer_c4_heard
        before="$(edit_buffer_c4_entries | tail -n 1)"
        stop_simulator TERM
        # One wheel notch up on the cent box of C4, while the instrument is away.
        timeout 10 xdotool mousemove --window "$main" 163 417
        sleep 0.3
        timeout 10 xdotool click 4
        # Away for 3 s: the background search that the lost send began (about 1.7 s) has ended
        # without it.
        sleep 3
        start_simulator
        # Back to the PROGRAM tab, and a row clicked.
        click "$main" 60 104
        click_row_and_expect_it 4
        edit_buffer_names | grep -qx "Sim 004" || fail "the instrument got $(edit_buffer_names | tr '\n' ' ')in place of row 4"
        wait_for_ui 20 "the tuning edited while the instrument was away, at the instrument" tuning_edit_heard "$before"
        echo "the instrument heard C4 as $(edit_buffer_c4_entries | tail -n 1) (before it went: $before)"
        shot sent
        key_to "$main" ctrl+q
        wait_for_ui 30 "the unsaved-changes question after Ctrl+Q" has_window "Unsaved Changes"
        key_to "$(window_titled "Unsaved Changes")" n
        expect_clean_exit_after 30 "No was answered"
        ;;
    receive)
        # Switched off, the instrument is a silent one here, so that the background search is seen
        # to have sent its request before the instrument is switched on (SIGUSR1).
        start_simulator --silent
        start_late
        focus_main "$title"
        # The row click finds no instrument and begins a background search (about 1.7 s). Once its
        # request has passed, the instrument is switched on, and Receive PROG in the header is
        # clicked 0.45 s after the row, while that search still waits. The two clicks go out from
        # one xdotool at that distance, and a watcher beside them switches the instrument on, so
        # that a loaded machine's slow start of each program does not stretch the distance.
        timeout 30 xdotool mousemove --window "$main" 24 "$(row_y 3)" || fail "could not move the pointer"
        sleep 0.3
        switched_on="$session/switched-on"
        rm -f "$switched_on"
        (
            end=$((SECONDS + $(scaled_seconds 10)))
            until searched_twice; do
                [ "$SECONDS" -lt "$end" ] || exit 0
                sleep 0.05
            done
            # Switched on with a signal, at once: what it hears from then on is what counts. A
            # search request that came between the count and the signal shows in the second count.
            lines="$(wc -l < "$instrument_log")"
            kill -USR1 "$simulator_pid"
            echo "$lines $(count_requests search)" > "$switched_on"
        ) &
        watcher=$!
        started="$(date +%s%N)"
        timeout 30 xdotool click 1 sleep 0.45 mousemove --window "$main" 606 69 click 1 || fail "could not click"
        clicked_after=$((($(date +%s%N) - started) / 1000000))
        echo "Receive PROG clicked $clicked_after ms after the row"
        wait "$watcher" || true
        [ -s "$switched_on" ] || fail "no background search's request after the row click"
        read -r heard_before searches < "$switched_on"
        # Later, the background search may have ended before the click: not the situation checked.
        [ "$clicked_after" -lt 1300 ] || cannot_set_up "the click came after the background search could have ended"
        [ "$searches" -eq 2 ] || cannot_set_up "the instrument was switched on after the exchange's own search"
        wait_for_ui 60 "the selected program's request at the instrument" program_requested 3
        wait_for_ui 30 "the progress dialog to close by itself (it stays only after a failure)" \
            has_no_window "Receive Selected Programs"
        wait_for_ui 30 "the received program in the main window" has_window "$title (edited)"
        tail -n +"$((heard_before + 1))" "$instrument_log" > "$session/heard-since.log"
        heard="$(instrument_log="$session/heard-since.log" received_requests | awk '{ print $1, $2 }' | tr '\n' ' ')"
        echo "the instrument heard: $heard"
        [ "$heard" = "search  identity  program 3 " ] || fail "the exchange did not search for itself"
        shot received
        key_to "$(window_titled "$title (edited)")" ctrl+q
        wait_for_ui 30 "the unsaved-changes question after Ctrl+Q" has_window "Unsaved Changes"
        key_to "$(window_titled "Unsaved Changes")" n
        expect_clean_exit_after 30 "No was answered"
        ;;
esac
