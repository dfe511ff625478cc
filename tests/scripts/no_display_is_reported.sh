#!/usr/bin/env bash
# The application started where no X server answers (DISPLAY unset, or naming a display nobody
# serves): it says so on the terminal and ends with a failure status of its own, not a signal,
# without touching the user's folders.
# Argument: the application.
set -euo pipefail
app="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

# A display number nobody serves: no socket and no lock file for it.
unused=""
for n in $(seq 90 199); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        unused=":$n"
        break
    fi
done
[ -n "$unused" ] || fail "no unused display number"

for display in unset "$unused"; do
    status=0
    if [ "$display" = unset ]; then
        env -u DISPLAY -u XDG_CONFIG_HOME HOME="$home" timeout 60 "$app" > "$home.out" 2> "$home.err" || status=$?
    else
        env -u XDG_CONFIG_HOME DISPLAY="$display" HOME="$home" timeout 60 "$app" > "$home.out" 2> "$home.err" || status=$?
    fi
    echo "DISPLAY $display: status $status, said: $(cat "$home.err")"
    [ "$status" -ne 0 ] || fail "DISPLAY $display: the application reported success"
    [ "$status" -lt 124 ] || fail "DISPLAY $display: status $status (a signal or a hang)"
    grep -q "cannot open display" "$home.err" || fail "DISPLAY $display: no word on the terminal"
    if [ "$display" != unset ]; then
        grep -qF "$display" "$home.err" || fail "the message does not name the display $display"
    fi
done
rm -f "$home.out" "$home.err"
[ -z "$(ls -A "$home")" ] || fail "the application wrote into HOME: $(ls -A "$home")"
echo "no display is reported on the terminal"
