#!/usr/bin/env bash
# Installs the build into a scratch folder (cmake --install, prefix /usr as in the package) and
# checks the tree as scripts/check-package.sh checks the installed package.
# Usage: tst_install_tree.sh CMAKE BUILD_DIR APP_ID VERSION
set -euo pipefail

cmake="${1:?cmake}"
build_dir="${2:?build folder}"
app_id="${3:?application id}"
version="${4:?version}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
DESTDIR="$scratch/root" "$cmake" --install "$build_dir" --prefix /usr >/dev/null
(cd "$scratch/root" && find . \( -type f -o -type l \) -printf '/%P\n') >"$scratch/installed"
"$(dirname "$0")/../../scripts/check-installed-files.sh" "$scratch/root" "$app_id" "$version" "$scratch/installed"
