#!/usr/bin/env bash
# The X server wrapper ends its server within a bound, whatever the server does: one that ignores
# SIGTERM (a stand-in Xvfb first on PATH) is killed after a short grace, the command's status
# stays the wrapper's, and no server process is left.
# Argument: the wrapper.
set -euo pipefail
wrapper="$1"
folder="$(mktemp -d)"
# A stand-in left behind by a wrapper that failed is ended here.
trap 'kill -KILL "$(cat "$folder/pid" 2> /dev/null)" 2> /dev/null || true; rm -rf "$folder"' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

# Reports display 99 as the real server does, then waits with SIGTERM ignored (the ignoring
# outlives the exec); its process id goes to a file.
cat > "$folder/Xvfb" <<STAND_IN
#!/usr/bin/env bash
trap '' TERM
echo \$\$ > "$folder/pid"
echo 99 >&3
exec 3>&-
exec sleep 120
STAND_IN
chmod +x "$folder/Xvfb"

for status in 0 3; do
    start=$SECONDS
    result=0
    PATH="$folder:$PATH" timeout 60 "$wrapper" bash -c "[ \"\$DISPLAY\" = :99 ] || exit 9; exit $status" \
        > "$folder/out" 2>&1 || result=$?
    took=$((SECONDS - start))
    [ "$result" -ne 124 ] || fail "the wrapper still waited for its server after 60 s"
    [ "$result" -eq "$status" ] || fail "the wrapper ended with $result for a command that ended with $status: $(cat "$folder/out")"
    grep -q "did not end within 5 s of SIGTERM: killed" "$folder/out" || fail "no word of the server killed: $(cat "$folder/out")"
    ! kill -0 "$(cat "$folder/pid")" 2> /dev/null || fail "the server is still running"
    echo "status $status: the wrapper ended in $took s and killed the server that ignored SIGTERM"
done
