#!/usr/bin/env bash
# Saves the demo provider's answers as fuzzing seeds, one folder per fuzz target:
#   scripts/fuzz-seeds.sh DIR
# Starts build/velmora-demo-provider on a free loopback port with a small catalogue (small seeds
# fuzz faster) and fetches the directory, the player API lists, series info of every kind the
# provider serves, short guides of every kind, and the M3U playlist.
set -euo pipefail
cd "$(dirname "$0")/.."

seeds="$1"
mkdir -p "$seeds"/{m3u,xtream_lists,series_info,guide,xmltv,directory,addresses}

output=$(mktemp)
build/velmora-demo-provider --port 0 --channels 6 --movies 6 --series 6 >"$output" 2>/dev/null &
provider=$!
trap 'kill "$provider" 2>/dev/null || true; rm -f "$output"' EXIT

# The first start may generate the demo media; the port is announced once it listens.
port=""
for _ in $(seq 1 600); do
  port=$(sed -nE 's/^listening on 127\.0\.0\.1:([0-9]+)$/\1/p' "$output")
  [ -n "$port" ] && break
  kill -0 "$provider" 2>/dev/null || break
  sleep 0.1
done
[ -n "$port" ] || { echo "the demo provider did not start" >&2; exit 1; }

base="http://127.0.0.1:$port"
api="$base/player_api.php?username=demo&password=demo123"
save() { curl -fsS "$2" -o "$seeds/$1"; }

save directory/providers.json "$base/api/providers"
save m3u/playlist.m3u "$base/playlist.m3u"
save xmltv/guide.xml "$base/guide.xml"
save xmltv/guide.xml.gz "$base/guide.xml.gz"
for action in get_live_categories get_vod_categories get_series_categories get_live_streams get_vod_streams get_series; do
  save "xtream_lists/$action.json" "$api&action=$action"
done
# Series 1-5 and channels 2-5 are the provider's special forms (season order, array form,
# repeats, placeholders; bare array, control characters, no guide, untitled).
for id in 1 2 3 4 5 6; do
  save "series_info/series-$id.json" "$api&action=get_series_info&series_id=$id"
  save "guide/channel-$id.json" "$api&action=get_short_epg&stream_id=$id&limit=10"
done
# Address seeds: a stream, a catch-up source and an account answer with a line to redact.
seed=0
for stream in "http://provider.example/live/u/p/1.ts" "udp://@239.1.1.1:1234" "srt://host:9000?mode=caller" "rtp://@[ff05::1]:5000"; do
  seed=$((seed + 1))
  printf '%s\n%s\n%s' "$stream" '?utc={utc}&lutc={lutc}' \
    '{"user_info":{"auth":1,"status":"Active"}} http://h/a/b/12.ts?token=x&u=y' >"$seeds/addresses/seed-$seed"
done
