# Sourced first by a script of several cases, each run in a session of its own; the script sets
# cases (their names) and its arguments are the application, the simulator program and
# optionally one case and a folder for screenshots. Without a case, the script runs itself once
# for each case and ends with their result; with one, this sets case_name and shots.
if [ $# -lt 3 ]; then
    failed=0
    for name in $cases; do
        echo "=== $name"
        bash "$0" "$1" "$2" "$name" < /dev/null || { echo "=== $name FAILED"; failed=1; }
    done
    exit "$failed"
fi
case_name="$3"
shots="${4:-}"
case " $cases " in *" $case_name "*) ;; *) echo "unknown case $case_name"; exit 1 ;; esac
