#!/usr/bin/env bash
# Runs every benchmark of build/velmora-bench (decoding, search and sort, start-up, login, the UI
# thread while scrolling and typing, the 200,000-entry playlist) inside a private D-Bus session
# with an unlocked keyring and an Xvfb display, medians of 5 runs, and writes the results to
# build/bench-results.json. Extra arguments go to Google Benchmark (e.g. --benchmark_filter=M3U).
set -euo pipefail
cd "$(dirname "$0")/.."

[ -x build/velmora-bench ] || ./scripts/build.sh Release
source scripts/sandbox-env.sh

dbus-run-session -- ./scripts/with-keyring-and-display.sh \
  build/velmora-bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out=build/bench-results.json --benchmark_out_format=json "$@"
