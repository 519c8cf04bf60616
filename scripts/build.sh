#!/usr/bin/env bash
# Configures and builds into build/ with Ninja. Usage: scripts/build.sh [BuildType]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${1:-RelWithDebInfo}" >/dev/null
cmake --build build -j"$(nproc)"
