#!/usr/bin/env bash
# Runs the whole test suite of a built tree under load, as a busy machine would: ctest with three
# times as many jobs as cores, beside a busy loop on every core, several times over. Reports each
# test that failed, each test that took more than ten times its usual time (and over 10 s: a test
# program's start-up alone takes seconds under load), the slowest tests and the time of each run. Status 1
# when a test failed.
# Usage: scripts/stress-tests.sh [build-dir] [runs]   (defaults: build, 5)
# The usual times are ctest's own records of earlier runs in the tree (made by scripts/test.sh,
# say); without them a quiet run comes first. Those records are left as they were.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-5}"
cores="$(nproc)"
jobs=$((3 * cores))
[ -f "$build/CTestTestfile.cmake" ] || { echo "no tests in $build: build the tree first (scripts/test.sh)"; exit 2; }

work="$(mktemp -d)"
logs="$build/stress-logs" # each run's full output (a failed test's output is in its run's log)
rm -rf "$logs"
mkdir -p "$logs"
costs="$build/Testing/Temporary/CTestCostData.txt"
hogs=()
stop_hogs() {
    local pid
    for pid in "${hogs[@]}"; do
        kill "$pid" 2> /dev/null || true
        wait "$pid" 2> /dev/null || true
    done
    hogs=()
}
finish() {
    stop_hogs
    [ -f "$work/costs" ] && cp "$work/costs" "$costs"
    rm -rf "$work"
}
trap finish EXIT

run_suite() { # run_suite JOBS NAME: ctest under Xvfb, its results in $work/NAME.xml
    local status=0
    (cd "$build" && xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
        ctest -j "$1" --timeout 600 --output-on-failure --output-junit "$work/$2.xml" > "$work/$2.log" 2>&1) || status=$?
    return $status
}

if [ ! -s "$costs" ]; then
    echo "no usual times recorded: a quiet run first"
    run_suite "$cores" quiet || { echo "the quiet run failed; see below"; tail -n 40 "$work/quiet.log"; exit 1; }
fi
cp "$costs" "$work/costs"

echo "$runs runs of ctest -j $jobs beside $cores busy loops (load now: $(cut -d' ' -f1-3 /proc/loadavg))"
for run in $(seq 1 "$runs"); do
    for _ in $(seq 1 "$cores"); do
        bash -c 'while :; do :; done' &
        hogs+=($!)
    done
    start=$SECONDS
    status=0
    run_suite "$jobs" "run$run" || status=$?
    echo "run $run: $((SECONDS - start)) s, ctest status $status, load $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "$((SECONDS - start))" > "$work/run$run.seconds"
    cp "$work/run$run.log" "$logs/"
    stop_hogs
done

status=0
python3 - "$work" "$runs" <<'EOF' || status=$?
import os, sys, xml.etree.ElementTree as ET

work, runs = sys.argv[1], int(sys.argv[2])
usual = {}
with open(os.path.join(work, "costs")) as costs:
    for line in costs:
        parts = line.split()
        if line.startswith("---"):
            break
        if len(parts) == 3:
            usual[parts[0]] = float(parts[2])

failed, slow, longest, totals = [], [], {}, []
for run in range(1, runs + 1):
    totals.append(int(open(os.path.join(work, f"run{run}.seconds")).read()))
    for case in ET.parse(os.path.join(work, f"run{run}.xml")).getroot().iter("testcase"):
        name, seconds = case.get("name"), float(case.get("time", "0"))
        status = case.get("status", "run")
        if case.find("failure") is not None or case.find("error") is not None or status == "fail":
            failed.append((run, name))
        base = usual.get(name)
        if base and seconds > max(10 * base, 10.0):
            slow.append((run, name, seconds, base))
        longest[name] = max(longest.get(name, 0.0), seconds)

print(f"\nruns: {runs}; wall time per run: {', '.join(f'{t} s' for t in totals)}")
print(f"failed: {len(failed)}")
for run, name in failed:
    print(f"  run {run}: {name}")
print(f"over ten times the usual time: {len(slow)}")
for run, name, seconds, base in slow:
    print(f"  run {run}: {name} {seconds:.1f} s (usually {base:.2f} s)")
print("slowest tests under load (longest of the runs, usual time):")
for name, seconds in sorted(longest.items(), key=lambda item: -item[1])[:10]:
    print(f"  {seconds:7.1f} s  {name} (usually {usual.get(name, 0):.2f} s)")
sys.exit(1 if failed else 0)
EOF
echo "logs of the runs: $logs"
exit "$status"
