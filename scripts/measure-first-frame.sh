#!/usr/bin/env bash
# Time from loadfile of a local MPEG-TS over loopback HTTP to the first frame: in our Qt Quick
# item (build/velmora-bench) and in bare mpv (mpv --vo=null --ao=null --frames=1), same machine,
# same run, median of N runs each. Usage: scripts/measure-first-frame.sh [N]
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-7}"

work=$(mktemp -d /tmp/velmora-first-frame.XXXXXX)
server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

ffmpeg -v error -y -f lavfi -i testsrc2=size=1280x720:rate=25:duration=5 -f lavfi -i sine=duration=5 \
  -c:v libx264 -preset ultrafast -g 25 -pix_fmt yuv420p -c:a aac -shortest -f mpegts "$work/live.ts"

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work" >/dev/null 2>&1 &
server_pid=$!
url="http://127.0.0.1:$port/live.ts"
until curl -sf -o /dev/null "$url"; do sleep 0.1; done

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# mpv's own clock: from the start of playback (right after its start-up scripts) to the first
# video frame shown; scripts and ytdl off as in our player.
echo "bare mpv (ms per run, start of playback to first video frame):"
for _ in $(seq "$runs"); do
  mpv --no-config --ytdl=no --load-scripts=no --vo=null --ao=null --frames=1 --msg-time \
    --msg-level=all=v "$url" 2>&1 | awk -F'[][]' '
      /Done loading scripts/ { start = $2 }
      /first video frame after restart shown/ { printf "%d\n", ($2 - start) * 1000; exit }'
done | tee "$work/mpv.txt"
echo "median bare mpv: $(median < "$work/mpv.txt") ms"

echo "Qt Quick item (loadfile to first rendered frame):"
VELMORA_BENCH_MEDIA_URL="$url" VELMORA_MPV_AO=null xvfb-run -a -s "-screen 0 1280x720x24" \
  dbus-run-session -- ./build/velmora-bench --benchmark_filter=LoadfileToFirstFrame 2>/dev/null \
  | grep -E "LoadfileToFirstFrame" || true
