#!/usr/bin/env bash
# Builds the Debian package of the player with CPack: a Release build, then
# build/package/velmora-player_<version>_<arch>.deb, its library dependencies worked out by
# dpkg-shlibdeps from what the program links. The build folder is build/ unless VELMORA_BUILD_DIR
# names another. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
build_dir="${VELMORA_BUILD_DIR:-build}"
VELMORA_BUILD_DIR="$build_dir" ./scripts/build.sh Release

# A fresh folder, so that the one .deb in it is the one just made.
rm -rf "$build_dir/package"
cpack --config "$build_dir/CPackConfig.cmake" -B "$build_dir/package"
rm -rf "$build_dir/package/_CPack_Packages"

deb=$(ls "$build_dir"/package/velmora-player_*.deb)
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
echo "$deb"
