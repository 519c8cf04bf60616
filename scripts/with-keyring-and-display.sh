#!/usr/bin/env bash
# Runs a command with an unlocked GNOME Keyring on the current D-Bus session and, when no display
# is set, on a fresh Xvfb display. Meant to run inside dbus-run-session.
set -euo pipefail

printf '%s' "${VELMORA_KEYRING_PASSWORD:?}" | gnome-keyring-daemon --unlock --components=secrets >/dev/null

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$@"
fi
exec "$@"
