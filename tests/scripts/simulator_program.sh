#!/usr/bin/env bash
# The simulated instrument program as a person starts it from a shell: --help prints its usage
# and creates nothing; a path that holds any other file than a socket is refused and left as it
# was; a socket that another simulator listens on is not taken over; a stale socket is reused;
# a termination or interrupt signal removes the socket.
# Argument: the simulator program.
set -euo pipefail
simulator="$1"
folder="$(mktemp -d)"
pid=""
cleanup() {
    if [ -n "$pid" ]; then
        kill -9 "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true
    fi
    rm -rf "$folder"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}
cd "$folder"

# --help, alone or after a path: usage on standard output, status 0, no file.
for arguments in "--help" "-h" "$folder/help.sock --help"; do
    # shellcheck disable=SC2086
    output="$(timeout 30 "$simulator" $arguments)" || fail "$arguments: status $?"
    grep -q "^usage: sorvatone-simulator PATH" <<< "$output" || fail "$arguments: no usage in: $output"
    grep -q "SVTN_MIDI_BACKEND=socket:PATH" <<< "$output" || fail "$arguments: the usage does not say how to use it"
done
[ -z "$(ls -A)" ] || fail "--help created $(ls -A)"

# A mistyped option in the path's place is not taken for a path.
status=0
timeout 30 "$simulator" --log 2> err.txt || status=$?
[ "$status" -eq 2 ] || fail "an option as the path gave status $status"
rm err.txt
[ -z "$(ls -A)" ] || fail "an option as the path created $(ls -A)"

# A wrong value or option is refused before anything listens, naming the option.
for mistake in "--channel 99|--channel" "--reply-delay abc|--reply-delay" "--member-code|--member-code" \
               "--wire-rate -5|--wire-rate" "--colour red|--colour"; do
    status=0
    timeout 30 "$simulator" sock ${mistake%%|*} 2> err.txt || status=$?
    [ "$status" -eq 2 ] || fail "${mistake%%|*}: status $status"
    grep -q -- "${mistake#*|}" err.txt || fail "${mistake%%|*}: the message does not name the option: $(cat err.txt)"
    rm err.txt
    [ -z "$(ls -A)" ] || fail "${mistake%%|*} created $(ls -A)"
done

# start_listening PATH: starts the simulator in the background and waits for it to listen.
start_listening() {
    # Emptied here, not by the program's own redirection: that one can come after the first look,
    # which would then find the line of the program before.
    : > out.txt
    "$simulator" "$1" >> out.txt 2>&1 &
    pid=$!
    local end=$((SECONDS + 30))
    until grep -q "^listening $1\$" out.txt; do
        kill -0 "$pid" 2> /dev/null || fail "the simulator ended at start: $(cat out.txt)"
        [ "$SECONDS" -lt "$end" ] || fail "the simulator did not listen within 30s"
        sleep 0.1
    done
}

# stop_with SIGNAL: sends the signal and waits (bounded) for the program's end.
stop_with() {
    kill "-$1" "$pid"
    local end=$((SECONDS + 30))
    while kill -0 "$pid" 2> /dev/null; do
        [ "$SECONDS" -lt "$end" ] || fail "the simulator still runs 30s after SIG$1"
        sleep 0.1
    done
    wait "$pid" 2> /dev/null || true
    pid=""
}

# Any other file at the path: refused with a message, the file untouched.
echo "my notes" > notes.txt
mkdir folder.sock
for path in notes.txt folder.sock; do
    status=0
    timeout 30 "$simulator" "$path" > out.txt 2> err.txt || status=$?
    [ "$status" -eq 1 ] || fail "$path: status $status"
    grep -q "cannot listen on $path: it exists and is not a socket" err.txt || fail "$path: message: $(cat err.txt)"
done
[ "$(cat notes.txt)" = "my notes" ] || fail "notes.txt was changed"
[ -d folder.sock ] || fail "the folder was removed"

# A termination signal, then an interrupt, each removes the socket.
for signal in TERM INT; do
    start_listening instrument.sock
    [ -S instrument.sock ] || fail "no socket while listening"
    stop_with "$signal"
    [ ! -e instrument.sock ] || fail "the socket is left behind after SIG$signal"
done

# A live socket belongs to the simulator listening on it; a stale one is taken.
start_listening instrument.sock
status=0
timeout 30 "$simulator" instrument.sock > second.txt 2> err.txt || status=$?
[ "$status" -eq 1 ] || fail "a second simulator on a live socket gave status $status"
grep -q "another program listens on it" err.txt || fail "second simulator: message: $(cat err.txt)"
kill -0 "$pid" 2> /dev/null || fail "the first simulator ended"
[ -S instrument.sock ] || fail "the live socket was removed"
kill -9 "$pid"
wait "$pid" 2> /dev/null || true
pid=""
[ -S instrument.sock ] || fail "no stale socket after SIGKILL"
start_listening instrument.sock
stop_with TERM
echo "the simulator program keeps to its path"
