#!/usr/bin/env bash
# Starts the application against a slow simulated instrument, so that the start-up receive is
# still running when the user tries to leave. Closing the main window and the Exit shortcut are
# refused while the exchange runs (the exchange goes on); a termination signal ends the
# application cleanly and promptly: the exchange stops part-way, its thread ends.
# Arguments: the application, the simulator program, optionally a path for a screenshot of the
# progress dialog.
set -euo pipefail
app="$1"
simulator="$2"
shot="${3:-}"
source "$(dirname "$0")/instrument_session.sh"

hold_window_manager_atoms
# About 30 s for the whole library: far longer than this script needs, even on a busy machine.
start_simulator --reply-delay 150
start_app

progress="Receive Library"
title="sorvatone Patch Archive - Untitled"
wait_until 60 "progress dialog \"$progress\"" has_window "$progress"
programs_requested_at_least() {
    [ "$(count_requests program)" -ge "$1" ]
}
wait_until 60 "program requests" programs_requested_at_least 5
main="$(window_titled "$title")" || fail "no main window titled \"$title\""

if [ -n "$shot" ] && command -v import > /dev/null; then
    import -window root "$shot" || true
fi

request_close "$main"
timeout 30 xdotool key --window "$main" ctrl+q
before="$(count_requests program)"
wait_until 60 "program requests after the refused quit: the exchange stopped" programs_requested_at_least $((before + 5))
app_running || fail "the application ended while the exchange ran"
has_window "$progress" || fail "the progress dialog went away"
echo "quit refused while the exchange runs ($before program requests before, $(count_requests program) after)"

kill -TERM "$app_pid"
at_signal="$(count_requests program)"
expect_clean_exit_after 30 "the termination signal"

programs="$(count_requests program)"
echo "program requests: $at_signal when signalled, $programs in all"
[ "$programs" -lt 200 ] || fail "the whole library was requested before the application ended"
for kind in global scale octave other; do
    [ "$(count_requests "$kind")" -eq 0 ] || fail "$kind requests after the signal: the exchange did not stop"
done
if grep -q "cannot stop MIDI communication thread" "$app_output"; then
    fail "the communication thread did not stop"
fi
