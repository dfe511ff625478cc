#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite under Xvfb.
# Usage: scripts/test.sh [build-dir] [extra cmake options...]
# The tests are always built, whatever the build folder's cache says (scripts/run.sh configures
# without them), and a run that finds no test fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
"$root/scripts/install-deps.sh"
jobs="$(nproc)"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" -DSVTN_BUILD_TESTS=ON
cmake --build "$build" -j "$jobs"
cd "$build"
# The test processes come and go on one X server. Without -noreset the server starts over each
# time its last client leaves, and a test process connecting just then can lose its connection.
# Many tests spend much of their time waiting on the instrument, a dialog or a window, so twice
# as many run at once as there are cores.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --output-on-failure --no-tests=error -j "$((2 * jobs))" --timeout 600
