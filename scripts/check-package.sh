#!/usr/bin/env bash
# Installs the .deb of scripts/package.sh on this machine with apt, checks the installed program
# (--version from /usr/bin, without a display), the desktop entry, the icons and the metainfo where
# the desktop looks for them (both validators included), and removes the package again, also when a
# check fails. Usage: scripts/check-package.sh [PACKAGE.deb]  (default: the one in build/package,
# or in VELMORA_BUILD_DIR/package)
set -euo pipefail
cd "$(dirname "$0")/.."

package=velmora-player
deb="${1:-$(ls -t "${VELMORA_BUILD_DIR:-build}"/package/${package}_*.deb 2>/dev/null | head -1)}"
[ -f "$deb" ] || {
  echo "No package to check: run scripts/package.sh first, or name the .deb" >&2
  exit 1
}
deb=$(realpath "$deb")

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

installed() { dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; }
if installed; then
  echo "note: $package was installed already; the check replaces it and removes it at the end"
fi
scratch=$(mktemp -d)
remove_package() {
  rm -rf "$scratch"
  if installed; then
    $SUDO apt-get purge -y -qq "$package" >/dev/null
    echo "removed $package"
  fi
}
trap remove_package EXIT

# The application id and version as the package states them: the name of its desktop entry and
# its control field. The checks below hold the rest to them.
app_id=$(dpkg-deb --contents "$deb" | grep -o 'usr/share/applications/[^ ]*\.desktop$' | xargs -r basename -s .desktop) ||
  { echo "FAIL: $deb holds no desktop entry" >&2; exit 1; }
version=$(dpkg-deb --field "$deb" Version)
echo "checking $deb: $package $version, application id $app_id"

$SUDO apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
installed || { echo "FAIL: apt did not install $package" >&2; exit 1; }
echo "ok: apt installed $package $(dpkg-query -W -f='${Version}' "$package")"
echo "    Depends: $(dpkg-query -W -f='${Depends}' "$package")"
echo "    Recommends: $(dpkg-query -W -f='${Recommends}' "$package")"
[ "$(command -v velmora-player)" = /usr/bin/velmora-player ] || {
  echo "FAIL: velmora-player is not /usr/bin/velmora-player on PATH" >&2
  exit 1
}

dpkg-query -L "$package" | while read -r path; do
  if [ -f "$path" ] || [ -L "$path" ]; then echo "$path"; fi
done >"$scratch/installed"
./scripts/check-installed-files.sh / "$app_id" "$version" "$scratch/installed"
echo "ok: $package $version passes"
