# Installing the game the way a Linux game is installed (cmake --install, or the .deb that
# `cpack -G DEB` makes from the same rules):
#
#   bin/goblin-squash                                    the game
#   share/goblin-squash/                                 its assets (found relative to the binary)
#   share/applications/goblin-squash.desktop             the desktop menu's entry
#   share/icons/hicolor/{scalable,256x256}/apps/         the icon, as SVG and PNG
#   share/metainfo/goblin-squash.metainfo.xml            AppStream metadata for software centres
#
# Included from CMakeLists.txt for native builds; GNUInstallDirs and GS_INSTALL_ASSETS_DIR are
# set there.
set(GS_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS goblin-squash RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${GS_INSTALL_ASSETS_DIR})
install(FILES ${GS_PACKAGING_DIR}/goblin-squash.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${GS_PACKAGING_DIR}/goblin-squash.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${GS_PACKAGING_DIR}/goblin-squash.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
configure_file(${GS_PACKAGING_DIR}/goblin-squash.metainfo.xml ${CMAKE_BINARY_DIR}/goblin-squash.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/goblin-squash.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The Debian package. Its library dependencies are read off the binary (dpkg-shlibdeps, in
# dpkg-dev); what the game opens at run time is declared by hand: the GL driver (libepoxy loads
# it) and the UI's font.
set(GS_PACKAGE_CONTACT "Goblin Squash developers <goblin-squash@localhost>"
    CACHE STRING "The package's maintainer, as Debian writes it: Name <address>")
set(CPACK_PACKAGE_NAME goblin-squash)
set(CPACK_PACKAGE_VENDOR "Goblin Squash developers")
set(CPACK_PACKAGE_CONTACT "${GS_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait 3D action and idle game: squash goblins, juice them, sell the juice")
set(CPACK_PACKAGE_DESCRIPTION
    "You run through fenced areas while your hammer swings on its own at every goblin in reach.\n"
    "Squashed goblins stack on your back, the juice maker turns them into bottles, bottles sell\n"
    "for coins, and coins buy upgrades and open the door to the next area.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
