#!/usr/bin/env bash
# A Japanese locale: with a font that can draw Japanese installed the interface texts are
# Japanese; without one, where they would be rows of empty boxes, they are English. The fonts
# the application finds are chosen through the framework's JUCE_FONT_PATH.
# Argument: the application.
set -euo pipefail
app="$1"
simulator=""
source "$(dirname "$0")/instrument_session.sh"

latin_fonts=/usr/share/fonts/truetype/dejavu
japanese_fonts=/usr/share/fonts/opentype/ipafont-gothic
[ -d "$japanese_fonts" ] || fail "no $japanese_fonts: the tests need fonts-ipafont-gothic (scripts/install-deps.sh installs it)"

write_quiet_preferences "$session/home"
hold_window_manager_atoms

# start_in_japanese FONT_FOLDERS TITLE: starts the application in a Japanese locale with the fonts
# of FONT_FOLDERS only, waits for its main window's TITLE and ends it.
start_in_japanese() {
    env -u XDG_CONFIG_HOME -u LC_ALL -u LC_MESSAGES LANG=ja_JP.UTF-8 JUCE_FONT_PATH="$1" \
        HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" SVTN_MIDI_BACKEND=virtual \
        "$app" >> "$app_output" 2>&1 &
    app_pid=$!
    wait_until 60 "main window titled \"$2\"" has_window "$2"
    echo "title: $2"
    kill -TERM "$app_pid"
    expect_clean_exit_after 30 "the termination signal"
}

start_in_japanese "$latin_fonts;$japanese_fonts" "sorvatone Patch Archive - 名称未設定"
start_in_japanese "$latin_fonts" "sorvatone Patch Archive - Untitled"
