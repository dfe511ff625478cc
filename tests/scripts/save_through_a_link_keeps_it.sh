#!/usr/bin/env bash
# A library opened through a symbolic link to a private (0600) file elsewhere: after an edit and
# Ctrl+S the link is still the same link, the file it points to holds the save and is still 0600,
# and no temporary file is left beside either.
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"
source "$(dirname "$0")/library_files.sh"

write_quiet_preferences "$session/home"
mkdir "$session/elsewhere" "$session/opened"
target="$session/elsewhere/Target.svtnlib"
link="$session/opened/Link.svtnlib"
write_library "$target" "Before Cut" "Someone"
chmod 600 "$target"
ln -s ../elsewhere/Target.svtnlib "$link"

hold_window_manager_atoms
start_app_with_virtual_ports "$link"
title="sorvatone Patch Archive - Link.svtnlib"
wait_until 60 "main window titled \"$title\"" has_window "$title"
wait_for_lasting_window "$title"

press "$(window_titled "$title")" ctrl+x
edited_title="$title (edited)"
wait_for_ui 30 "the cut to mark the library edited" has_window "$edited_title"
press "$(window_titled "$edited_title")" ctrl+s
wait_for_ui 30 "the save to clear the edited mark" has_window "$title"

[ -L "$link" ] || fail "the link was replaced by a $(stat -c %F "$link")"
[ "$(readlink "$link")" = "../elsewhere/Target.svtnlib" ] || fail "the link now points to $(readlink "$link")"
saved="$(program_in_library "$target" 0)"
echo "program 0 of the file the link points to: $saved"
[ "${saved%%|*}" != "Before Cut" ] || fail "the file the link points to does not hold the save"
[ "${saved#*|}" = "Someone" ] || fail "the programmer text was lost"
mode="$(stat -c %a "$target")"
echo "its mode: $mode"
[ "$mode" = 600 ] || fail "the file the link points to is now $mode"
others="$(find "$session/elsewhere" "$session/opened" -mindepth 1 ! -path "$target" ! -path "$link")"
[ -z "$others" ] || fail "left beside the files: $others"

press "$(window_titled "$title")" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"
