# The Debian package that scripts/package.sh builds with CPack: velmora-player_<version>_<arch>.deb
# holding what the install rules install (the program and its desktop files; never the tests,
# benchmarks or demo provider, which have no install rules).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora-player)
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop IPTV client for live TV, movies and series")
set(CPACK_PACKAGE_DESCRIPTION
  "Velmora Player picks a provider from a provider directory, logs in, and browses live channels, "
  "movies and series by category, with search, favourites, continue watching, a programme guide "
  "and an embedded mpv player with full screen and a TV mode for large screens.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
  "Velmora Player maintainers <maintainers@users.noreply.c-seed-706a1c95.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The linked libraries (Qt, QtKeychain, ...) come from dpkg-shlibdeps; what is loaded only at run
# time is named here: libmpv (loaded with the first player), the QML modules the views import (and
# those they pull in) and the font of the Material icons, which the views load from its system path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS
  libmpv2
  qml6-module-qtqml qml6-module-qtqml-models qml6-module-qtqml-workerscript
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtquick-layouts
  qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  fonts-material-design-icons-iconfont)
# Logins need a Secret Service (without one the login screen says so); Wayland sessions get a
# native window; HTTPS streams need the trusted certificates; the log and the views show emoji.
string(JOIN ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS
  gnome-keyring qt6-wayland ca-certificates fonts-noto-color-emoji)

include(CPack)
