#!/usr/bin/env bash
# Configures and builds with Ninja. Usage: scripts/build.sh [BuildType] [CMAKE_ARGUMENT...]
# The build folder is build/ unless VELMORA_BUILD_DIR names another (the fuzzing and sanitizer
# builds keep their own).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${VELMORA_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${1:-RelWithDebInfo}" "${@:2}" >/dev/null
# CMake 3.25 does not re-run AUTOMOC when a glob picks up a new header in an existing build folder;
# dropping the autogen stamps makes it rescan (moc itself stays incremental).
find "$build_dir" -path '*_autogen/timestamp' -delete 2>/dev/null || true
cmake --build "$build_dir" -j"$(nproc)"
