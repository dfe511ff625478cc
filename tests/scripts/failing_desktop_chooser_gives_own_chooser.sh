#!/usr/bin/env bash
# A desktop chooser (zenity on PATH) that fails at once, as zenity does with status 255 when its
# locale cannot take the title: Ctrl+S brings up the application's own chooser in its place, in
# the folder the desktop's would have started in (HOME), and the name typed there saves the
# library. Ctrl+O then goes straight to the application's own chooser, without zenity.
# Arguments: the application, optionally a folder for a screenshot of the application's chooser.
set -euo pipefail
app="$1"
simulator=""
shots="${2:-}"
case_name=failing-zenity
source "$(dirname "$0")/instrument_session.sh"

failing="$session/failing"
mkdir -p "$failing"
cat > "$failing/zenity" <<ZENITY
#!/bin/sh
echo started >> "$session/zenity.starts"
echo "This option is not available. Please see --help for all possible usages." >&2
exit 255
ZENITY
chmod +x "$failing/zenity"
unset KDE_FULL_SESSION
app_path="$failing:$PATH"

hold_window_manager_atoms
write_quiet_preferences "$session/home"
start_app_with_virtual_ports
title="sorvatone Patch Archive - Untitled"
wait_for_active_main_window "$title"

key_to "$main" ctrl+s
wait_for_ui 30 "the application's own save chooser" has_window "Save Library"
[ "$(wc -l < "$session/zenity.starts")" -eq 1 ] || fail "zenity was not asked first"
shot own-save-chooser
timeout 10 xdotool type --window "$(window_titled "Save Library")" --delay 30 "Saved.svtnlib" || fail "could not type"
key_to "$(window_titled "Save Library")" Return
saved="$session/home/Saved.svtnlib"
wait_for_ui 30 "the library saved under the typed name in HOME" test -s "$saved"
title="sorvatone Patch Archive - Saved.svtnlib"
wait_for_ui 30 "the main window titled \"$title\"" has_window "$title"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).testzip()' "$saved" || fail "the saved library is not a whole archive"
echo "the failing zenity gave way to the application's own chooser, which saved the library"

key_to "$(window_titled "$title")" ctrl+o
wait_for_ui 30 "the application's own open chooser" has_window "Open Library"
[ "$(wc -l < "$session/zenity.starts")" -eq 1 ] || fail "zenity was asked again after it failed"
key_to "$(window_titled "Open Library")" Escape
wait_for_ui 30 "the open chooser closed by Escape" has_no_window "Open Library"
has_window "$title" || fail "the title changed after the cancelled open"
echo "the next request went straight to the application's own chooser"

key_to "$(window_titled "$title")" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"
