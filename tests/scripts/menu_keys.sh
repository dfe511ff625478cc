#!/usr/bin/env bash
# The menu bar from the keyboard alone, under a real window manager (openbox, on this script's own
# X server), after the window has sat unpainted for a few seconds as a user's does: F10, Alt
# pressed alone and Alt with a menu's letter each open a menu that stays open; Right, pressed after
# the menu was read for a while, moves to the next menu, which stays open too; Escape closes; Down
# and Return choose an item (About), whose dialog Escape closes.
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"
start_window_manager

write_quiet_preferences "$session/home"
start_app_with_virtual_ports
title="sorvatone Patch Archive - Untitled"
wait_until 60 "main window titled \"$title\"" has_window "$title"
wait_for_lasting_window "$title"

# Every visible window of the application; a menu is one more, without a title.
visible_windows() {
    timeout 30 xdotool search --all --onlyvisible --pid "$app_pid" 2> /dev/null | sort || true
}
activate() {
    timeout 10 xdotool windowactivate "$main" 2> /dev/null || true
    wait_until 30 "the focus on the main window" focus_is "$main"
}
activate
before="$(visible_windows)"
open_menus() {
    comm -13 <(echo "$before") <(visible_windows)
}
menu_open() {
    [ -n "$(open_menus)" ]
}
menu_closed() {
    [ "$(visible_windows)" = "$before" ]
}
# A menu that opens and still shows a second later: the window manager's answer to the window's
# first paint after the pause must not close it.
expect_lasting_menu() {
    wait_for_ui 30 "menu after $1" menu_open
    sleep 1
    menu_open || fail "the menu opened by $1 closed by itself"
}

# press_after_pause KEY...: as a user comes back to the keyboard, with the window unpainted for
# longer than the framework keeps its picture.
press_after_pause() {
    sleep 4
    timeout 10 xdotool key "$@" || fail "could not press $*"
}

press_after_pause F10
expect_lasting_menu F10
# Right after reading the menu for longer than the framework keeps an unused window picture: the
# bar's repaint must not close the next menu.
sleep 4
timeout 10 xdotool key Right
expect_lasting_menu Right
timeout 10 xdotool key Escape
wait_for_ui 30 "no menu after Escape" menu_closed

press_after_pause alt
expect_lasting_menu "Alt alone"
timeout 10 xdotool key Escape
wait_for_ui 30 "no menu after Escape" menu_closed

press_after_pause alt+o
expect_lasting_menu "Alt+O"
# Option: Show Preset Window, Preferences..., About: the third item.
timeout 10 xdotool key Down Down Down Return
about="About sorvatone Patch Archive"
wait_for_ui 30 "the About dialog chosen with Return" has_window "$about"
activate_about() {
    local id
    id="$(window_titled "$about")" || return 1
    timeout 10 xdotool windowactivate "$id" 2> /dev/null || true
    focus_is "$id"
}
wait_until 30 "the focus on the About dialog" activate_about
timeout 10 xdotool key Escape
wait_for_ui 30 "the About dialog closed by Escape" has_no_window "$about"

key_to "$main" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"
