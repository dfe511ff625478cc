#!/usr/bin/env bash
# A click on a program row sends the program to the instrument's edit buffer, also when the
# instrument was away: the application looks for it in the background, with no dialog. Each case
# runs in a session of its own, the ports found by the device search:
#   late  the application starts without the instrument and the start-up receive's not-found
#         message is answered; the instrument is switched on; a click on a row reaches it within
#         seconds, with no dialog
#   back  after the start-up receive from it, the instrument stops and starts again; the first row
#         clicked afterwards reaches it
# Arguments: the application, the simulator program; a third (one case above) runs that case
# alone; a fourth names a folder for screenshots.
set -euo pipefail
app="$1"
simulator="$2"
cases="late back"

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

# focus_main TITLE: main is the main window titled TITLE, and it has the focus.
focus_main() {
    wait_until 60 "main window titled \"$1\"" has_window "$1"
    main="$(window_titled "$1")"
    timeout 10 xdotool windowfocus "$main" 2> /dev/null || true
    wait_until 30 "the focus on the main window" focus_is "$main"
}

hold_window_manager_atoms
write_preferences_with MidiPortAutoScan=1 AutoReceive=1
case "$case_name" in
    late)
        start_app
        wait_until 90 "the start-up receive's progress dialog" has_window "Receive Library"
        wait_for_ui 60 "the not-found message answered with Return" answer_with_return "Receive Library"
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
esac
