#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Xvfb inside a private D-Bus session
# with an unlocked GNOME Keyring, so the real encrypted store, real mpv and real HTTP are exercised.
# Settings, keyrings and caches live in a throwaway folder; a user's own are never touched.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
# Release, like run.sh, so the two commands share one build.
./scripts/build.sh "${VELMORA_BUILD_TYPE:-Release}"

source scripts/sandbox-env.sh

# ctest's own summary is the closing line CI reads.
dbus-run-session -- ./scripts/with-keyring-and-display.sh \
  ctest --test-dir build --output-on-failure --no-tests=error "$@"
