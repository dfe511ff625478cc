#!/usr/bin/env bash
# A library that cannot be opened at all (missing, a folder, no read permission) is reported as
# such, not as a damaged file, and the alert names the file; a file that was read and is damaged
# keeps the damaged text, also with its name. Each file is handed to the running application as a
# file manager does; the library that was open stays. The alert's text is read as a user copies
# it: the message gets the focus (Shift+Tab from its button), Ctrl+A, Ctrl+C.
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"
source "$(dirname "$0")/library_files.sh"

write_quiet_preferences "$session/home"
library="$session/Kept.svtnlib"
write_library "$library" "Kept Sound" "Someone"
files="$session/files with blanks"
mkdir -p "$files/Folder.svtnlib"
cp "$library" "$files/Locked.svtnlib"
chmod 000 "$files/Locked.svtnlib"
head -c 3000 /dev/urandom > "$files/Damaged.svtnlib"

hold_window_manager_atoms
start_app_with_virtual_ports "$library"
title="sorvatone Patch Archive - Kept.svtnlib"
wait_until 60 "main window titled \"$title\"" has_window "$title"

opened_text="The file could not be opened."
damaged_text="The file is not a readable archive, or it is damaged."
cases=("Gone.svtnlib|$opened_text" "Folder.svtnlib|$opened_text" "Damaged.svtnlib|$damaged_text")
if [ "$(id -u)" -ne 0 ]; then
    cases+=("Locked.svtnlib|$opened_text")
else
    echo "(running as root, who may read any file: the unreadable file is left out)"
fi

alert="Error"
for case in "${cases[@]}"; do
    name="${case%%|*}"
    expected="${case#*|}"
    file="$files/$name"
    env -u XDG_CONFIG_HOME HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" SVTN_MIDI_BACKEND=virtual \
        timeout 20 "$app" "$file" >> "$session/second.out" 2>&1 || fail "$name: the second start did not end"
    read_alert "$alert"
    text="$alert_text"
    echo "$name: $(tr '\n' ' ' <<< "$text")"
    grep -qF "$expected" <<< "$text" || fail "$name: the alert does not say \"$expected\""
    grep -qF "$file" <<< "$text" || fail "$name: the alert does not name the file"
    if [ "$expected" = "$opened_text" ]; then
        ! grep -q "damaged" <<< "$text" || fail "$name: a file that could not be opened is called damaged"
    fi
    key_to "$alert_window" Escape
    wait_for_ui 20 "end of the alert for $name" has_no_window "$alert"
    has_window "$title" || fail "$name: the library that was open changed"
done

key_to "$(window_titled "$title")" ctrl+q
expect_clean_exit_after 30 "Ctrl+Q"
echo "files that cannot be opened are named and not called damaged"
