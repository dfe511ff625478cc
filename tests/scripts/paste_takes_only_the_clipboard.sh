#!/usr/bin/env bash
# A paste takes what the desktop's CLIPBOARD selection holds, or nothing. The application copies
# its program 0 (taking CLIPBOARD and, as the framework does, PRIMARY too) and program 1 is
# selected. Then another program takes CLIPBOARD and refuses every request; then it quits and
# nothing owns CLIPBOARD; then another takes CLIPBOARD and never answers, and Ctrl+V is pressed
# five times at once. Each time the title gains no "(edited)", and the library saved afterwards
# holds program 1 as it was: the copy still on PRIMARY is never pasted. Against the owner that
# never answers, the presses that came while the first read waited ask no more. Last, a copy
# made again is pasted into program 1 and saved.
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"
source "$(dirname "$0")/library_files.sh"

owner_pid=""
stop_owner() {
    if [ -n "$owner_pid" ]; then
        kill "$owner_pid" 2> /dev/null || true
        wait "$owner_pid" 2> /dev/null || true
        owner_pid=""
    fi
}
trap 'stop_owner; cleanup' EXIT

owner_log="$session/owner.log"
# start_owner MODE: the stand-in owner takes CLIPBOARD and answers every request as MODE says.
start_owner() {
    rm -f "$owner_log"
    "$python_interpreter" "$(dirname "$0")/stand_in_clipboard_owner.py" "$1" 120 > "$owner_log" 2>&1 &
    owner_pid=$!
    wait_until 60 "stand-in owner of CLIPBOARD ($1)" grep -qs '^owned' "$owner_log"
}
owner_requests() {
    grep -c '^request' "$owner_log" || true
}
owner_was_asked() {
    [ "$(owner_requests)" -ge 1 ]
}

write_quiet_preferences "$session/home"
library="$session/Paste.svtnlib"
write_library "$library" "Travelling" "Copied Across"
hold_window_manager_atoms
start_app_with_virtual_ports "$library"
title="sorvatone Patch Archive - Paste.svtnlib"
wait_for_lasting_window "$title"

# The application answers a request for PRIMARY (which it owns from its copy on) only once it
# has handled every input event that came before: the keys pressed so far have had their effect.
primary_text() {
    timeout 30 xclip -o -selection primary 2> /dev/null | head -c 100 || true
}
settled() {
    case "$(primary_text)" in x52718_ProgramData*) ;; *) fail "the copy is not on PRIMARY: \"$(primary_text)\"" ;; esac
}
clipboard_is_ours() {
    [ "$(timeout 5 xclip -o -selection clipboard 2> /dev/null | head -n 1)" = "x52718_ProgramData" ]
}
clipboard_has_no_owner() {
    ! timeout 5 xclip -o -selection clipboard -t TARGETS > /dev/null 2>&1
}
# Window coordinates of the program list's rows (25 pixels each, below the menu bar, the header,
# the tabs and the table's header), at the number column.
select_row() {
    click "$main" 24 $((148 + 25 * $1 + 12))
}
save_and_read_program_1() {
    press "$(window_titled "$title")" ctrl+s
    settled
    program_in_library "$library" 1
}
expect_nothing_pasted() {
    settled
    has_window "$title (edited)" && fail "$1: the paste marked the library edited"
    has_window "$title" || fail "$1: the window's title changed"
    echo "$1: nothing pasted"
}

select_row 0
press "$main" ctrl+c
wait_for_ui 30 "the copy on the clipboard" clipboard_is_ours
select_row 1
before="$(save_and_read_program_1)"
echo "program 1 before: $before"
[ "$before" != "Travelling|Copied Across" ] || fail "program 1 already holds the copied program"

start_owner refuse
press "$main" ctrl+v
wait_until 30 "a request to the owner that refuses" owner_was_asked
expect_nothing_pasted "an owner that refuses every request"
stop_owner

wait_until 30 "CLIPBOARD without an owner" clipboard_has_no_owner
press "$main" ctrl+v
expect_nothing_pasted "no owner"

start_owner silent
timeout 10 xdotool key --delay 0 ctrl+v ctrl+v ctrl+v ctrl+v ctrl+v || fail "could not press Ctrl+V"
expect_nothing_pasted "an owner that never answers"
asked="$(owner_requests)"
echo "requests to the owner that never answers, for five presses: $asked"
# One read waits; a machine busy enough to hold the presses apart for longer than that wait may
# make a second.
[ "$asked" -ge 1 ] && [ "$asked" -le 2 ] || fail "the owner that never answers was asked $asked times"
stop_owner

after="$(save_and_read_program_1)"
echo "program 1 saved after the pastes: $after"
[ "$after" = "$before" ] || fail "program 1 changed to \"$after\""

# The same paste with the application's own copy on CLIPBOARD takes it.
select_row 0
press "$main" ctrl+c
wait_for_ui 30 "the copy on the clipboard again" clipboard_is_ours
select_row 1
press "$main" ctrl+v
wait_for_ui 30 "the paste to mark the library edited" has_window "$title (edited)"
press "$(window_titled "$title (edited)")" ctrl+s
wait_for_ui 30 "the save to clear the edited mark" has_window "$title"
pasted="$(program_in_library "$library" 1)"
echo "program 1 saved after pasting the copy: $pasted"
[ "$pasted" = "Travelling|Copied Across" ] || fail "the copy was not pasted: \"$pasted\""

press "$(window_titled "$title")" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"

# A paste that finds no program answers false while the command reports itself enabled, which the
# framework asserts against in a Debug build (the command tests expect the same). Those are the
# only assertions allowed here; any other still fails the test.
declined="juce_ApplicationCommandTarget.cpp"
others="$(grep "JUCE Assertion failure" "$app_output" | grep -vc "$declined" || true)"
[ "$others" = 0 ] || fail "the application failed other framework assertions"
sed -i "/JUCE Assertion failure in $declined/d" "$app_output"
