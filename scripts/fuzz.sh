#!/usr/bin/env bash
# Fuzzes the readers of what providers send (playlist, player API lists, series info, guide,
# provider directory) and the rules for the addresses they name, with libFuzzer. Builds the
# targets of fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/,
# seeds them with the demo provider's answers and runs each target for SECONDS (default 60), one
# after the other.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     targets: m3u xtream_lists series_info guide xmltv directory addresses
# Corpora grow in build-fuzz/corpus/TARGET from run to run; an input that crashes a reader is kept
# in build-fuzz/crashes/TARGET/ (replay it with build-fuzz/fuzz_TARGET FILE).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift $(($# > 0 ? 1 : 0))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(m3u xtream_lists series_info guide xmltv directory addresses)

./scripts/install-deps.sh
[ -x build/velmora-demo-provider ] || ./scripts/build.sh Release
CC=clang CXX=clang++ VELMORA_BUILD_DIR=build-fuzz ./scripts/build.sh RelWithDebInfo -DVELMORA_FUZZ=ON

out=build-fuzz
./scripts/fuzz-seeds.sh "$out/seeds"

declare -A dictionary=([m3u]=m3u.dict [xmltv]=xmltv.dict)
printf '%-14s %14s %10s %8s %8s\n' target executions exec/s seconds crashes
for target in "${targets[@]}"; do
  corpus="$out/corpus/$target" crashes="$out/crashes/$target" log="$out/fuzz-$target.log"
  mkdir -p "$corpus" "$crashes"
  # Fork mode with crashes ignored keeps fuzzing after a finding, so one shallow fault does not
  # hide the others; each crash input lands in $crashes.
  "$out/fuzz_$target" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -dict="fuzz/${dictionary[$target]:-json.dict}" -artifact_prefix="$crashes/" \
    "$corpus" "$out/seeds/$target" >"$log" 2>&1 || true
  # The last status line of fork mode: "#EXECS: cov: ... exec/s: N ... time: Ss ...".
  status=$(grep -E '^#[0-9]+: cov:' "$log" | tail -1 || true)
  executions=$(sed -nE 's/^#([0-9]+):.*/\1/p' <<<"$status")
  rate=$(sed -nE 's/.*exec\/s:? ([0-9]+).*/\1/p' <<<"$status")
  time=$(sed -nE 's/.* time: ([0-9]+)s.*/\1/p' <<<"$status")
  found=$(find "$crashes" -type f | wc -l)
  printf '%-14s %14s %10s %8s %8s\n' "$target" "${executions:-?}" "${rate:-?}" "${time:-?}" "$found"
done
echo "logs: $out/fuzz-TARGET.log, crash inputs: $out/crashes/TARGET/"
