#!/usr/bin/env bash
# Every kind of popup over the application's windows opens with a click however long the window sat
# unpainted before, under a real window manager (openbox, on this script's own X server): each menu
# title of the bar, the Scale Set list of a program row, the context menu of a program name being
# renamed, the MIDI input list of the Preferences, the tuning editor's template list and the folder
# list of the file chooser that the Import Tuning dialog opens. Each is opened with a click, closed
# with Escape and, with the pointer left where it was for longer than the framework keeps an unused
# window picture, clicked open again: it must show and stay. Nothing of the library changes.
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"
start_window_manager

write_quiet_preferences "$session/home"
# The file chooser whose folder list is opened is the framework's own, whatever the machine has.
use_framework_chooser
start_app_with_virtual_ports
title="sorvatone Patch Archive - Untitled"
wait_for_active_main_window "$title"

# Every visible window of the application; a popup is one more, without a title.
visible_windows() {
    timeout 30 xdotool search --all --onlyvisible --pid "$app_pid" 2> /dev/null | sort || true
}
before=""
popup_open() {
    [ -n "$(comm -13 <(echo "$before") <(visible_windows))" ]
}
popup_closed() {
    [ "$(visible_windows)" = "$before" ]
}
# expect_lasting_popup WHAT: a popup shows within a bound and still shows a second later.
expect_lasting_popup() {
    wait_for_ui 10 "$1" popup_open
    sleep 1
    popup_open || fail "$1 closed by itself"
}
close_popup() {
    timeout 10 xdotool key Escape
    wait_until 30 "end of $1 after Escape" popup_closed
}

# reopen_after_pause WHAT WINDOW X Y [BUTTON [CLICKS]]: a click (or CLICKS of them) at X, Y of
# WINDOW opens the popup, Escape closes it; the pointer stays there, untouched, for longer than the
# framework keeps an unused window picture, and the same click opens the popup again.
reopen_after_pause() {
    local what="$1" window="$2" x="$3" y="$4" button="${5:-1}" clicks="${6:-1}"
    before="$(visible_windows)"
    timeout 10 xdotool mousemove --window "$window" "$x" "$y" || fail "could not move the pointer"
    sleep 0.3
    timeout 10 xdotool click --repeat "$clicks" --delay 80 "$button" || fail "could not click"
    expect_lasting_popup "$what"
    close_popup "$what"
    sleep 4
    timeout 10 xdotool click --repeat "$clicks" --delay 80 "$button" || fail "could not click"
    expect_lasting_popup "$what clicked after four quiet seconds"
    close_popup "$what"
    echo "$what opened again after four quiet seconds"
}

# wait_for_dialog TITLE: sets dialog to the id of the application's window of that title.
dialog=""
find_dialog() {
    dialog="$(window_titled "$1")"
}
wait_for_dialog() {
    wait_until 30 "the dialog \"$1\"" find_dialog "$1"
}

# The titles of the bar at the top of the window's inside.
reopen_after_pause "the File menu" "$main" 20 10
reopen_after_pause "the Edit menu" "$main" 60 10
reopen_after_pause "the MIDI menu" "$main" 120 10
reopen_after_pause "the Options menu" "$main" 190 10

# The first program row: its Scale Set list, opened with a double-click, and its name, renamed
# after a double-click.
reopen_after_pause "the Scale Set list" "$main" 700 160 1 2
timeout 10 xdotool mousemove --window "$main" 100 160
sleep 0.3
timeout 10 xdotool click --repeat 2 --delay 80 1
sleep 0.5
reopen_after_pause "the context menu of the name being renamed" "$main" 100 160 3
# Escape ends the renaming and keeps the name.
timeout 10 xdotool key Escape

# The dialogs draw their own title bar, 25 pixels high, above their content.
# Options, Preferences...: the list of MIDI inputs (the quiet preferences choose ports by hand).
click "$main" 190 10
timeout 10 xdotool key Down Down Return
wait_for_dialog "Preferences"
reopen_after_pause "the MIDI input list of the Preferences" "$dialog" 300 101
timeout 10 xdotool key Escape
wait_until 30 "the Preferences closed by Escape" has_no_window "Preferences"

# The MICROTUNING tab, then TEMPLATE: the list of templates.
click "$main" 271 104
click "$main" 637 457
wait_for_dialog "Tuning Templates"
reopen_after_pause "the template list" "$dialog" 124 61
timeout 10 xdotool key Escape
wait_until 30 "the template dialog closed by Escape" has_no_window "Tuning Templates"

# File, Import Tuning..., then Import beside Scala File: the chooser's list of parent folders,
# opened from its arrow.
click "$main" 20 10
timeout 10 xdotool key Up Up Up Up Return
wait_for_dialog "Import Tuning"
importer="$dialog"
click "$importer" 140 102
find_chooser() {
    local id
    for id in $(timeout 30 xdotool search --onlyvisible --pid "$app_pid" --name . 2> /dev/null || true); do
        case "$(timeout 30 xdotool getwindowname "$id" 2> /dev/null || true)" in
            "$title" | "Import Tuning" | "") ;;
            *) dialog="$id"; return 0 ;;
        esac
    done
    return 1
}
wait_until 30 "the file chooser" find_chooser
reopen_after_pause "the folder list of the file chooser" "$dialog" 509 61
timeout 10 xdotool key Escape
no_chooser() {
    ! find_chooser
}
wait_until 30 "the file chooser closed by Escape" no_chooser
timeout 10 xdotool key --window "$importer" Escape
wait_until 30 "the Import Tuning dialog closed by Escape" has_no_window "Import Tuning"

has_window "$title" || fail "the library changed: the title is not \"$title\" any more"
key_to "$main" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"
