#!/usr/bin/env bash
# Installs what is missing, builds (Release), starts the local demo provider and opens the player
# pointed at it. Extra arguments go to the player (for example --window-size 1920x1080).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
./scripts/build.sh Release

port="${VELMORA_DEMO_PORT:-8787}"
./build/velmora-demo-provider --port "$port" &
provider=$!
trap 'kill "$provider" 2>/dev/null || true' EXIT

for _ in $(seq 1 100); do
  curl -fs "http://127.0.0.1:$port/api/providers" >/dev/null 2>&1 && break
  sleep 0.1
done

cat <<INFO
Demo provider on http://127.0.0.1:$port
  user name: demo
  password:  demo123
INFO

./build/velmora-player --directory-url "http://127.0.0.1:$port" "$@"
