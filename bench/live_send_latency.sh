#!/usr/bin/env bash
# Live-send and receive latency of two or more builds, side by side, in one table with a column
# per build. Each build dir must have been configured with -DSVTN_BUILD_BENCH=ON and have built
# bench_ProgramPageBench, bench_WheelStepBench, bench_ReceiveInWindowBench and
# bench_ReceiveLibraryBench. The figures:
#   - a click on a program row to the first byte of the program dump (BM_ClickToSend, 200 clicks),
#   - a wheel step on a cent box to the first byte of the tuning dump (BM_WheelStepToFirstByte,
#     200 steps), both median and 95th percentile, at the instrument's socket,
#   - the Receive Library command in the window, from the first request byte to the window's paint
#     of the received library (BM_ReceiveLibraryInTheWindow, 20 receives), median,
#   - a whole-library receive with the instrument's bytes paced at DIN speed both ways
#     (BM_ReceiveLibraryAtDinSpeed, over half a minute a run): wall time, cable time and their ratio.
# The builds take turns within each benchmark, and the first build turns over from round to round,
# so that every build meets the same load. Each figure is the median of the rounds' figures; a
# second table shows the lowest and highest round, as the noise. A benchmark a build lacks shows
# "n/a". Runs on the caller's X display, or on one of its own when there is none.
#   bench/live_send_latency.sh BUILD_DIR BUILD_DIR [BUILD_DIR...]
#   ROUNDS (default 3) rounds of the quick benchmarks, DIN_ROUNDS (default 1, 0 skips) of the DIN one.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ $# -lt 2 ]; then
    sed -n '2,18s/^# \{0,1\}//p' "$0" >&2
    exit 2
fi
if [ -z "${DISPLAY:-}" ]; then
    exec "$here/../tests/scripts/own_x_server.sh" "$0" "$@"
fi
rounds="${ROUNDS:-3}"
din_rounds="${DIN_ROUNDS:-1}"
builds=("$@")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The column head of a build: the commit of its sources, and "+" when they had changes.
label() {
    local source
    source="$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$1/CMakeCache.txt" 2> /dev/null)"
    if [ -n "$source" ] && git -C "$source" rev-parse --short HEAD > /dev/null 2>&1; then
        printf '%s%s' "$(git -C "$source" rev-parse --short HEAD)" \
            "$(git -C "$source" diff --quiet HEAD 2> /dev/null || echo +)"
    else
        basename "$1"
    fi
}

# run ROUND BUILD_INDEX PROGRAM FILTER SECONDS: one benchmark of one build, as JSON in the work
# folder, with a home of its own so that no preferences carry over.
run() {
    local build="${builds[$2]}" out="$work/$3.$1.$2.json" home="$work/home.$1.$2.$3"
    local program="$build/bench/$3"
    if [ ! -x "$program" ]; then
        echo "  $3 missing in $build" >&2
        return 0
    fi
    mkdir -p "$home" && mkdir -m 700 "$home/runtime"
    if ! env -u XDG_CONFIG_HOME HOME="$home" XDG_RUNTIME_DIR="$home/runtime" timeout "$5" \
        "$program" --benchmark_filter="$4" --benchmark_out="$out" --benchmark_out_format=json \
        > "$out.log" 2>&1; then
        echo "  $3 of $build failed; see below" >&2
        tail -5 "$out.log" >&2
    fi
    jq -r '.benchmarks[]? | select(.error_occurred == true) | "  \(.name): \(.error_message)"' "$out" >&2 2> /dev/null || true
}

# Interleaved: per round and benchmark, the builds in turn, starting one further each round.
interleave() { # ROUNDS PROGRAM FILTER SECONDS
    local round i n="${#builds[@]}"
    for round in $(seq 1 "$1"); do
        echo "round $round/$1: $2" >&2
        for i in $(seq 0 $((n - 1))); do
            run "$round" $(((i + round - 1) % n)) "$2" "$3" "$4"
        done
    done
}
interleave "$rounds" bench_ProgramPageBench '^BM_ClickToSend' 300
interleave "$rounds" bench_WheelStepBench '^BM_WheelStepToFirstByte' 300
interleave "$rounds" bench_ReceiveInWindowBench '^BM_ReceiveLibraryInTheWindow' 300
interleave "$din_rounds" bench_ReceiveLibraryBench '^BM_ReceiveLibraryAtDinSpeed' 600

# figure PROGRAM BUILD_INDEX ROUNDS DECIMALS COUNTER...: per counter, "median lowest highest" of
# the rounds' values (a skipped or failed run has none), or "n/a".
figure() {
    local program="$1" index="$2" count="$3" decimals="$4" counter values round
    shift 4
    for counter in "$@"; do
        values="$(for round in $(seq 1 "$count"); do
            jq -r --arg c "$counter" '.benchmarks[]? | select(.error_occurred != true) | .[$c] // empty' \
                "$work/$program.$round.$index.json" 2> /dev/null || true
        done | sort -g)"
        if [ -z "$values" ]; then
            echo "n/a"
        else
            awk -v d="$decimals" '{ a[NR] = $1 } END { m = NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2
                  printf "%.*f %.*f %.*f\n", d, m, d, a[1], d, a[NR] }' <<< "$values"
        fi
    done
}

# row TITLE PROGRAM ROUNDS DECIMALS UNIT COUNTER...: a line of each table, the counters joined
# by " / ".
declare -a median_rows spread_rows
row() {
    local title="$1" program="$2" count="$3" decimals="$4" unit="$5" i median spread m low high
    shift 5
    local line_median line_spread
    line_median="$(printf '%-44s' "$title")"
    line_spread="$line_median"
    for i in "${!builds[@]}"; do
        median="" spread=""
        while read -r m low high; do
            median="${median:+$median / }$m"
            [ -n "$low" ] && m="$low-$high"
            spread="${spread:+$spread / }$m"
        done < <(figure "$program" "$i" "$count" "$decimals" "$@")
        line_median+="$(printf ' | %-26s' "$median${unit:+ $unit}")"
        line_spread+="$(printf ' | %-26s' "$spread")"
    done
    median_rows+=("$line_median")
    spread_rows+=("$line_spread")
}
row "click -> first byte, median / p95" bench_ProgramPageBench "$rounds" 1 ms median_ms p95_ms
row "wheel step -> first byte, median / p95" bench_WheelStepBench "$rounds" 1 ms median_ms p95_ms
row "Receive Library in the window, median" bench_ReceiveInWindowBench "$rounds" 1 ms whole_median_ms
row "  of it the instrument's own time, median" bench_ReceiveInWindowBench "$rounds" 1 ms instrument_median_ms
if [ "$din_rounds" -gt 0 ]; then
    row "receive at DIN pace: wall / cable" bench_ReceiveLibraryBench "$din_rounds" 2 s wall_s wire_s
    row "  wall / cable; added ms per exchange" bench_ReceiveLibraryBench "$din_rounds" 3 "" ratio added_ms_per_exchange
fi

head="$(printf '%-44s' "")"
for i in "${!builds[@]}"; do head+="$(printf ' | %-26s' "$(label "${builds[$i]}")")"; done
echo
echo "Median of $rounds rounds ($din_rounds at DIN pace); each round 200 clicks, 200 steps, 20 receives:"
echo "$head"
printf '%s\n' "${median_rows[@]}"
echo
echo "Lowest-highest round:"
echo "$head"
printf '%s\n' "${spread_rows[@]}"
echo
for i in "${!builds[@]}"; do echo "$(label "${builds[$i]}"): ${builds[$i]}"; done
