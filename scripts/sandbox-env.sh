# Sourced by test.sh and run-benchmarks.sh: HOME, settings, keyrings and caches live in a
# throwaway folder removed on exit, so a user's own are never touched.
sandbox=$(mktemp -d /tmp/velmora-sandbox.XXXXXX)
trap 'rm -rf "$sandbox"' EXIT
mkdir -p "$sandbox"/{home,data,config,cache,runtime}
chmod 700 "$sandbox/runtime"

export HOME="$sandbox/home" XDG_DATA_HOME="$sandbox/data" XDG_CONFIG_HOME="$sandbox/config"
export XDG_CACHE_HOME="$sandbox/cache" XDG_RUNTIME_DIR="$sandbox/runtime"
export VELMORA_KEYRING_PASSWORD="velmora-sandbox-$$"
