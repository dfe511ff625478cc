#!/usr/bin/env bash
# Starts the application on a fresh HOME with in-process ports and the preferences set so that
# nothing modal shows at start-up. The main window carries the menu bar (a click on "File" opens
# its menu) and passes its keys to the command manager: Ctrl+Q quits an unedited library at once,
# with status 0.
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"

write_quiet_preferences "$session/home"

hold_window_manager_atoms
start_app_with_virtual_ports

title="sorvatone Patch Archive - Untitled"
wait_until 60 "main window titled \"$title\"" has_window "$title"
wait_for_lasting_window "$title"

# Every visible window of the application, titled or not (a menu has no title).
visible_windows() {
    timeout 30 xdotool search --all --onlyvisible --pid "$app_pid" 2> /dev/null | sort || true
}
sleep 1
before="$(visible_windows)"
menu_opened() {
    [ -n "$(comm -13 <(echo "$before") <(visible_windows))" ]
}
menu_closed() {
    [ "$(visible_windows)" = "$before" ]
}

# "File" is the first title of the menu bar at the top of the window's inside.
click "$main" 20 10
wait_for_ui 60 "menu after a click on the menu bar" menu_opened
timeout 30 xdotool key Escape
wait_for_ui 60 "end of the menu after Escape" menu_closed

key_to "$main" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"
