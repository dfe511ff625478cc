#!/usr/bin/env bash
# The application started from a shell with --help, --version, an unknown option or an unknown
# MIDI backend: it answers on the terminal and ends at once, without a window (no display is
# given) and without touching the user's folders.
# Argument: the application.
set -euo pipefail
app="$1"
home="$(mktemp -d)"
work="$(mktemp -d)"
trap 'rm -rf "$home" "$work"' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

# run STATUS BACKEND ARGUMENT...: runs the application, expects STATUS; leaves out.txt, err.txt.
run() {
    local expected="$1" backend="$2"
    shift 2
    local status=0
    env -u DISPLAY -u XDG_CONFIG_HOME HOME="$home" SVTN_MIDI_BACKEND="$backend" \
        timeout 60 "$app" "$@" > out.txt 2> err.txt || status=$?
    [ "$status" -eq "$expected" ] || fail "$* with SVTN_MIDI_BACKEND=$backend: status $status, expected $expected"
}
cd "$work"

run 0 alsa --help
grep -q "^usage: sorvatone-patch-archive \[FILE\]" out.txt || fail "--help: $(cat out.txt)"
[ ! -s err.txt ] || fail "--help wrote errors: $(cat err.txt)"

run 0 alsa --version
[ "$(cat out.txt)" = "sorvatone Patch Archive 1.2.0" ] || fail "--version: $(cat out.txt)"

run 2 alsa --verbose
grep -q 'unknown option "--verbose"' err.txt || fail "--verbose: $(cat err.txt)"
[ ! -s out.txt ] || fail "--verbose wrote to standard output"

# After "--" a name starting with "-" is a file: the start goes on (and, with no display here,
# ends at the display).
run 1 alsa -- -file.svtnlib
grep -q "cannot open display" err.txt || fail "-- -file.svtnlib: $(cat err.txt)"

run 2 alsa-seq
grep -q 'SVTN_MIDI_BACKEND: unknown value "alsa-seq"' err.txt || fail "unknown backend: $(cat err.txt)"

[ -z "$(ls -A "$home")" ] || fail "the application wrote into HOME: $(ls -A "$home")"
echo "information and mistakes are answered on the terminal"
