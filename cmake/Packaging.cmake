# `cpack -G DEB` in the build folder makes one package per component:
#   caromble_VERSION_ARCH.deb              the programs (the Runtime component
#                                          of cmake/Install.cmake)
#   libcaromble-pintra1_VERSION_ARCH.deb   libcaromble-pintra.so.1 and its modules
#   libcaromble-classic1_VERSION_ARCH.deb  libcaromble-classic.so.1 and its module
#   libcaromble-dev_VERSION_ARCH.deb       the headers, the unversioned links,
#                                          the CMake package and the .pc files
# (the library components are sdk/CMakeLists.txt's). Configure the build for
# it with
#   -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games
# so the commands land in /usr/games, the libraries in the multiarch folder
# and the manual pages name the bundles' real place. With SOURCE_DATE_EPOCH
# set, CPack gives every member of the packages that time, so one commit
# packs into the same bytes every time (scripts/make-deb sets it from the
# commit).

set(CPACK_PACKAGE_NAME caromble)
set(CPACK_PACKAGE_VENDOR "The Caromble developers")
set(CPACK_PACKAGE_CONTACT "The Caromble developers <developers@caromble.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://caromble.org/")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# The binaries are stripped after the install into the staging folder, the
# way Debian's own packages are (cmake/StripPackage.cmake); then the
# libraries' packages get their dependencies (cmake/LibraryDepends.cmake).
set(CPACK_STRIP_FILES OFF)
set(CPACK_CAROMBLE_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS
  ${CMAKE_CURRENT_LIST_DIR}/StripPackage.cmake
  ${CMAKE_CURRENT_LIST_DIR}/LibraryDepends.cmake)

# One package per component. The Development component is the whole kit
# for an install into a prefix; the packages split it in three.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(caromble_library_packages
  libcaromble-pintra${CAROMBLE_SDK_SOVERSION} libcaromble-classic${CAROMBLE_SDK_SOVERSION})
set(CPACK_COMPONENTS_ALL Runtime ${caromble_library_packages} libcaromble-dev)
set(CPACK_CAROMBLE_LIBRARY_PACKAGES ${caromble_library_packages})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# xz, as Debian's own packages are compressed.
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Each component's description is its own, first line the summary: with a
# package summary of its own, CPack would put that line above every
# component's description.
unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)

# The programs.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME caromble)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
# The libraries come from dpkg-shlibdeps; the face the game's text is drawn
# in is no library, so its package is named here, and CPack adds the
# libraries' packages after it.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-dejavu-core")
# The window's alert sound names the sound theme's bell; without the theme
# the display's bell rings instead.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "sound-theme-freedesktop")
# CPack indents the text under the summary line and turns the empty line
# into the paragraph mark.
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "ball game: steer a ball onto its target with bumpers
A ball crosses the playfield on its own; a click drops a diagonal bumper
into the cell just ahead of it, and the ball turns towards the side
clicked. Nine hits on the numbered target end a game against the clock.

The package holds two programs: caromble, the game in colour, and
caromble-classic, the same game in one-bit black and white.")

# The libraries' packages: named after their SONAMEs, one per library, from
# the one source, caromble. CPack 3.25 has no setting for the Multi-Arch
# field, and it writes each field's value as it is given, so the field
# rides on the line of the Source field.
set(caromble_source_and_multiarch "caromble\nMulti-Arch: same")
set(caromble_packaging ${CMAKE_BINARY_DIR}/packaging)
set(CPACK_DEBIAN_LIBCAROMBLE-PINTRA${CAROMBLE_SDK_SOVERSION}_DESCRIPTION
"shell, drawing and picture libraries of Caromble
The shared library libcaromble-pintra.so.${CAROMBLE_SDK_SOVERSION} of the Caromble game: Trelkit, an
application shell of windows, menus, timers and a run loop; Pintra, a
pen-and-port drawing layer over Cairo; and the picture library, which
reads and draws PNG, JPEG and PDF pictures. With them come the modules
the library opens for PDF pictures and for sounds.")
set(CPACK_DEBIAN_LIBCAROMBLE-CLASSIC${CAROMBLE_SDK_SOVERSION}_DESCRIPTION
"one-bit classic toolbox library of Caromble
The shared library libcaromble-classic.so.${CAROMBLE_SDK_SOVERSION} of the Caromble game: a one-bit
drawing layer with its window and event managers and the toolbox's
utilities (ticks, numbers, sounds, cursors, Pascal strings), on which
the game's black-and-white build is written. With it comes the module it
opens for sounds.")
foreach(package IN LISTS caromble_library_packages)
  string(TOUPPER ${package} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})
  set(CPACK_DEBIAN_${upper}_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_${upper}_PACKAGE_SOURCE "${caromble_source_and_multiarch}")
  set(CPACK_DEBIAN_${upper}_PACKAGE_RECOMMENDS "")
  # CPack's own dpkg-shlibdeps run and shlibs file would also give the
  # package maintainer scripts that call ldconfig, where Debian has the
  # library's package activate dpkg's ldconfig trigger instead. So the
  # dependencies come from cmake/LibraryDepends.cmake, and the shlibs file
  # and the trigger are written here.
  set(CPACK_DEBIAN_${upper}_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_DEBIAN_${upper}_PACKAGE_DEPENDS "")
  # A program built against this version depends on it or a later one of
  # the same SONAME: with no symbols file to say when each routine came,
  # the version it was built with is the oldest known to hold them all.
  string(REGEX REPLACE "${CAROMBLE_SDK_SOVERSION}$" "" library ${package})
  file(CONFIGURE OUTPUT ${caromble_packaging}/${package}/shlibs
    CONTENT "${library} ${CAROMBLE_SDK_SOVERSION} ${package} (>= ${PROJECT_VERSION})\n")
  file(CONFIGURE OUTPUT ${caromble_packaging}/${package}/triggers
    CONTENT "activate-noawait ldconfig\n")
  set(CPACK_DEBIAN_${upper}_PACKAGE_CONTROL_EXTRA
    ${caromble_packaging}/${package}/shlibs ${caromble_packaging}/${package}/triggers)
endforeach()

# The development package: the exact libraries its links and CMake files
# name, pkg-config for the CMake package, and the -dev packages of every
# module the .pc files require, publicly or privately (pkg-config reads
# them all, even for the flags of a shared link).
set(CPACK_DEBIAN_LIBCAROMBLE-DEV_PACKAGE_NAME libcaromble-dev)
set(CPACK_DEBIAN_LIBCAROMBLE-DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBCAROMBLE-DEV_PACKAGE_SOURCE "${caromble_source_and_multiarch}")
set(CPACK_DEBIAN_LIBCAROMBLE-DEV_PACKAGE_RECOMMENDS "")
set(CPACK_DEBIAN_LIBCAROMBLE-DEV_PACKAGE_SHLIBDEPS OFF)
set(caromble_dev_depends "")
foreach(package IN LISTS caromble_library_packages)
  list(APPEND caromble_dev_depends "${package} (= ${PROJECT_VERSION})")
endforeach()
list(APPEND caromble_dev_depends
  libcairo2-dev libfontconfig-dev libfreetype-dev libglib2.0-dev libgtk-3-dev
  libjpeg-dev libpango1.0-dev libpixman-1-dev libpng-dev libwayland-dev libx11-dev
  "pkgconf | pkg-config")
list(JOIN caromble_dev_depends ", " CPACK_DEBIAN_LIBCAROMBLE-DEV_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_LIBCAROMBLE-DEV_DESCRIPTION
"development files for the Caromble libraries
What a program built on the Caromble libraries needs: the headers
(#include <caromble/trelkit.h>, <caromble/pintra.h>, <caromble/pictures.h>
or <caromble/classic.h>), the unversioned links to libcaromble-pintra and
libcaromble-classic, the CMake package Caromble (find_package(Caromble 1
REQUIRED COMPONENTS Trelkit Pintra Pictures), or COMPONENTS Classic) and
the pkg-config modules caromble-trelkit, caromble-pintra,
caromble-pictures and caromble-classic.")

# Every package carries the licence and the releases in its own folder of
# /usr/share/doc, as Debian asks of each binary package.
foreach(package IN LISTS caromble_library_packages ITEMS libcaromble-dev)
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/copyright ${CMAKE_BINARY_DIR}/share/doc/caromble/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package}
          COMPONENT ${package} EXCLUDE_FROM_ALL)
endforeach()

include(CPack)
