#!/usr/bin/env bash
# Starts the application with a fresh HOME under the current X display, checks the main window's
# title, asks it to close and expects a clean exit. Optional second argument: screenshot path.
set -euo pipefail
app="$1"
shot="${2:-}"
simulator=""
source "$(dirname "$0")/instrument_session.sh"

# A runtime folder of its own (the session's): another instance of the same user would otherwise
# be handed the command line, and this start would end without a window.
env -u XDG_CONFIG_HOME HOME="$session/home" XDG_RUNTIME_DIR="$session/runtime" "$app" > "$app_output" 2>&1 &
app_pid=$!

# The window may be found before its name is final, and the framework makes the window anew while
# it is set up (the window id found first can vanish): wait for the final title.
title="sorvatone Patch Archive - Untitled"
wait_until 60 "main window titled \"$title\"" has_window "$title"
echo "title: $title"
if [ -n "$shot" ] && command -v import > /dev/null; then
    sleep 0.5
    import -window root "$shot" || true
fi
kill -TERM "$app_pid"
expect_clean_exit_after 30 "the termination signal"
