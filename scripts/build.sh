#!/usr/bin/env bash
# Configures and builds into build/ with Ninja. Usage: scripts/build.sh [BuildType]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${1:-RelWithDebInfo}" >/dev/null
# CMake 3.25 does not re-run AUTOMOC when a glob picks up a new header in an existing build folder;
# dropping the autogen stamps makes it rescan (moc itself stays incremental).
find build -path '*_autogen/timestamp' -delete 2>/dev/null || true
cmake --build build -j"$(nproc)"
