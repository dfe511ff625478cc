# Sourced first by a script of several cases, each run in a session of its own; the script sets
# cases (their names) and its arguments are the application, the simulator program and
# optionally one case and a folder for screenshots. Without a case, the script runs itself once
# for each case and ends with their result; with one, this sets case_name and shots.
#
# A case that could not set up the situation it checks (the machine too slow for a step that must
# come within a bound) ends with status 75 (cannot_set_up in instrument_session.sh) and is run
# again in a fresh session, three times at the most; it fails only on what it checks.
if [ $# -lt 3 ]; then
    failed=0
    for name in $cases; do
        for attempt in 1 2 3; do
            echo "=== $name"
            status=0
            bash "$0" "$1" "$2" "$name" < /dev/null || status=$?
            [ "$status" -eq 75 ] && [ "$attempt" -lt 3 ] && { echo "=== $name set up again"; continue; }
            [ "$status" -eq 0 ] || { echo "=== $name FAILED"; failed=1; }
            break
        done
    done
    exit "$failed"
fi
case_name="$3"
shots="${4:-}"
case " $cases " in *" $case_name "*) ;; *) echo "unknown case $case_name"; exit 1 ;; esac
