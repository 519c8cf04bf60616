#!/usr/bin/env bash
# Installs everything Velmora Player builds, runs and tests with (Debian bookworm, as root).
# Idempotent: packages already present are skipped, so a second run costs a dpkg query.
set -euo pipefail

PACKAGES=(
  # toolchain
  cmake g++ pkg-config ninja-build git curl
  # Qt 6 and the QML modules the views use
  qt6-base-dev qt6-declarative-dev qt6-svg-dev qt6-tools-dev-tools
  qml6-module-qtquick qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtquick-controls
  qml6-module-qtquick-templates qml6-module-qtquick-layouts qml6-module-qtquick-window
  qml6-module-qtqml-workerscript qml6-module-qttest qml6-module-qtquick-shapes
  qml6-module-qt5compat-graphicaleffects qml6-module-qtquick-dialogs
  qml6-module-qt-labs-folderlistmodel
  # libraries
  libmpv-dev qtkeychain-qt6-dev qcoro-qt6-dev nlohmann-json3-dev libsimdjson-dev
  libbenchmark-dev libcpp-httplib-dev libgl-dev zlib1g-dev
  # a general XML reader the guide benchmark measures ours against
  libexpat1-dev
  # media generation for the demo provider and tests
  ffmpeg
  # the CA bundle mpv verifies stream servers against; openssl makes the tests' self-signed certificate
  ca-certificates openssl
  # headless display, GL, keyring and session bus for tests
  xvfb xauth libgl1-mesa-dri gnome-keyring dbus-x11 dbus-daemon libsecret-tools
  # screenshots and window driving
  xdotool imagemagick x11-utils
  # bare mpv, the reference of scripts/measure-first-frame.sh
  mpv
  # fuzzing the readers of provider answers (scripts/fuzz.sh): clang with libFuzzer
  clang libfuzzer-14-dev
  # packaging: the icon's PNG sizes from its SVG, the desktop entry and metainfo validators,
  # dpkg-shlibdeps for the .deb's library dependencies
  librsvg2-bin desktop-file-utils appstream dpkg-dev
  # fonts: Portuguese accents, emoji of the log and UI, Material icons
  fonts-dejavu-core fonts-noto-core fonts-noto-color-emoji fonts-material-design-icons-iconfont
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
