# `cpack -G DEB` in the build folder makes caromble_VERSION_ARCH.deb from
# what cmake/Install.cmake installs. Configure the build for it with
#   -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games
# so the commands land in /usr/games and the manual pages name the bundles'
# real place.

set(CPACK_PACKAGE_NAME caromble)
set(CPACK_PACKAGE_VENDOR "The Caromble developers")
set(CPACK_PACKAGE_CONTACT "The Caromble developers <developers@caromble.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://caromble.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ball game: steer a ball onto its target with bumpers")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's alert sound names the sound theme's bell; without the theme
# the display's bell rings instead.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "sound-theme-freedesktop")
# The summary above is the description's first line; CPack indents this
# text under it and turns the empty line into the paragraph mark.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A ball crosses the playfield on its own; a click drops a diagonal bumper
into the cell just ahead of it, and the ball turns towards the side
clicked. Nine hits on the numbered target end a game against the clock.

The package holds two programs: caromble, the game in colour, and
caromble-classic, the same game in one-bit black and white.")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
