#!/usr/bin/env bash
# Checks an installed Velmora Player below ROOT ("/" for this system, or a DESTDIR): exactly the
# expected files, the program answering --version without a display, the desktop entry and the
# metainfo passing their validators and naming the same application id and version, and each
# icon at the size of its folder. The test of the install tree and scripts/check-package.sh use it.
# Usage: scripts/check-installed-files.sh ROOT APP_ID VERSION INSTALLED_FILES
#   INSTALLED_FILES lists the installed files, one absolute path (as seen from ROOT) a line.
set -euo pipefail

root="${1:?root folder}"
app_id="${2:?application id}"
version="${3:?version}"
installed="${4:?list of installed files}"
root="${root%/}"
icon_sizes=(16 32 48 64 128 256 512)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

expected_files() {
  echo /usr/bin/velmora-player
  echo "/usr/share/applications/$app_id.desktop"
  echo "/usr/share/metainfo/$app_id.metainfo.xml"
  echo "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  for size in "${icon_sizes[@]}"; do
    echo "/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  done
}

# Nothing less, and nothing more (no tests, benchmarks or demo provider).
diff <(expected_files | sort) <(sort "$installed") ||
  fail "the installed files are not the expected ones (< expected, > installed)"
echo "ok: the $(wc -l <"$installed") expected files, nothing else"

program="$root/usr/bin/velmora-player"
[ -x "$program" ] || fail "$program is not executable"
# Package checks run where there may be no display: --version must not need one.
answer=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY= "$program" --version) ||
  fail "$program --version failed"
[ "$answer" = "Velmora Player $version" ] ||
  fail "$program --version said '$answer', not 'Velmora Player $version'"
echo "ok: $program --version: $answer"

desktop="$root/usr/share/applications/$app_id.desktop"
# Any finding fails, hints and warnings included.
findings=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $findings"
[ -z "$findings" ] || fail "desktop-file-validate $desktop:"$'\n'"$findings"
echo "ok: desktop-file-validate $desktop (no findings)"
grep -qx "Icon=$app_id" "$desktop" || fail "$desktop does not name the icon $app_id"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_program" ] || fail "$desktop starts '$exec_program', which is not in /usr/bin"
echo "ok: the desktop entry starts /usr/bin/$exec_program and shows the icon $app_id"

metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
# Pedantic findings (an upper-case letter in the reverse-DNS id) are shown, not failed on.
findings=$(appstreamcli validate --no-net "$metainfo" 2>&1) ||
  fail "appstreamcli validate --no-net $metainfo:"$'\n'"$findings"
echo "ok: appstreamcli validate --no-net $metainfo"
echo "$findings" | sed '/^$/d; s/^/    /'
for expected in "<id>$app_id</id>" "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
  "<binary>$exec_program</binary>"; do
  grep -qF "$expected" "$metainfo" || fail "$metainfo lacks $expected"
done
# A new version needs its release entry, newest first.
newest_release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[ "$newest_release" = "$version" ] ||
  fail "the newest release in $metainfo is '$newest_release', not $version"
echo "ok: the metainfo names $app_id, its desktop entry and program, and release $version"

icons="$root/usr/share/icons/hicolor"
grep -q '<svg' "$icons/scalable/apps/$app_id.svg" || fail "the scalable icon is no SVG"
for size in "${icon_sizes[@]}"; do
  png="$icons/${size}x${size}/apps/$app_id.png"
  # A PNG starts with its signature, then the IHDR chunk: width and height, 4 bytes each.
  [ "$(head -c 4 "$png" | tail -c 3)" = PNG ] || fail "$png is no PNG"
  read -r -a header < <(od -An -tu1 -j16 -N8 "$png")
  width=$(((header[0] << 24) | (header[1] << 16) | (header[2] << 8) | header[3]))
  height=$(((header[4] << 24) | (header[5] << 16) | (header[6] << 8) | header[7]))
  [ "${width}x${height}" = "${size}x${size}" ] || fail "$png is ${width}x${height}"
done
echo "ok: the icon in hicolor: scalable SVG and PNG ${icon_sizes[*]}"
