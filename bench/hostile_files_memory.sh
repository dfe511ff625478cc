#!/usr/bin/env bash
# Peak memory of one read of each library and preset library file in FOLDER, each in a process of
# its own (bench_HostileFilesBench --read FILE) under /usr/bin/time -v: the process's maximum
# resident set, which includes the program and the framework (what a read of nothing costs is
# printed first), and its wall-clock time. The files come from
#   bench_HostileFilesBench --keep FOLDER --benchmark_filter=NOTHING
#   bench/hostile_files_memory.sh BENCH FOLDER [PATTERN]
set -euo pipefail
bench="$1"
folder="$2"
pattern="${3:-*}"
empty="$(mktemp)"
report="$(mktemp)"
trap 'rm -f "$empty" "$report"' EXIT

# Prints the reader's code, the peak resident kilobytes and the elapsed milliseconds.
measure() {
    local code
    code="$(/usr/bin/time -v -o "$report" "$bench" --read "$1" | awk '{ print $2 }')"
    printf '%s %s %s\n' "$code" "$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$report")" \
        "$(awk -F': ' '/Elapsed \(wall clock\)/ { split($2, t, ":"); printf "%d", (t[1] * 60 + t[2]) * 1000 }' "$report")"
}

printf '%-58s %9s %5s %10s %9s\n' file bytes code "peak kB" "ms"
read -r code peak ms <<< "$(measure "$empty")"
printf '%-58s %9d %5s %10s %9s\n' "(an empty file)" 0 "$code" "$peak" "$ms"
for file in "$folder"/$pattern; do
    case "$file" in *.svtnlib | *.svtnpreset) ;; *) continue ;; esac
    read -r code peak ms <<< "$(measure "$file")"
    printf '%-58s %9d %5s %10s %9s\n' "$(basename "$file")" "$(stat -c %s "$file")" "$code" "$peak" "$ms"
done
