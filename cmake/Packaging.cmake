# `cpack -G DEB` in the build folder makes caromble_VERSION_ARCH.deb from
# what cmake/Install.cmake installs. Configure the build for it with
#   -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games
# so the commands land in /usr/games and the manual pages name the bundles'
# real place. With SOURCE_DATE_EPOCH set, CPack gives every member of the
# package that time, so one commit packs into the same bytes every time
# (scripts/make-deb sets it from the commit).

set(CPACK_PACKAGE_NAME caromble)
set(CPACK_PACKAGE_VENDOR "The Caromble developers")
set(CPACK_PACKAGE_CONTACT "The Caromble developers <developers@caromble.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://caromble.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ball game: steer a ball onto its target with bumpers")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# The programs are stripped after the install into the staging folder, the
# way Debian's own packages are (cmake/StripPackage.cmake).
set(CPACK_STRIP_FILES OFF)
set(CPACK_CAROMBLE_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripPackage.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries come from dpkg-shlibdeps; the face the game's text is drawn
# in is no library, so its package is named here, and CPack adds the
# libraries' packages after it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# xz, as Debian's own packages are compressed.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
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
