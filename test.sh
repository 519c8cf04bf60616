#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test under Xvfb inside a private D-Bus session
# with an unlocked GNOME Keyring, so the real encrypted store, real mpv and real HTTP are exercised.
# Settings, keyrings and caches live in a throwaway folder; a user's own are never touched.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
# Release, like run.sh, so the two commands share one build.
./scripts/build.sh "${VELMORA_BUILD_TYPE:-Release}"

sandbox=$(mktemp -d /tmp/velmora-test.XXXXXX)
trap 'rm -rf "$sandbox"' EXIT
mkdir -p "$sandbox"/{home,data,config,cache,runtime}
chmod 700 "$sandbox/runtime"

export HOME="$sandbox/home" XDG_DATA_HOME="$sandbox/data" XDG_CONFIG_HOME="$sandbox/config"
export XDG_CACHE_HOME="$sandbox/cache" XDG_RUNTIME_DIR="$sandbox/runtime"
export VELMORA_KEYRING_PASSWORD="velmora-test-$$"

# ctest's own summary is the closing line CI reads.
dbus-run-session -- ./scripts/with-keyring-and-display.sh \
  ctest --test-dir build --output-on-failure --no-tests=error "$@"
