# What `cmake --install` puts under the prefix: the two programs and what the
# desktop needs to show them, nothing else of the tree (no tests, fixtures,
# benchmarks, tools or the demo).
#
#   BUNDLEDIR/Caromble.app/Contents/...        the bundles, as in the build tree
#   BUNDLEDIR/NAME.app/Contents/lib/*.so       the modules each program opens
#   BINDIR/caromble -> the bundle's executable (BINDIR=games for /usr/games)
#   share/applications/ID.desktop              the launchers
#   share/metainfo/ID.metainfo.xml             the software-centre entries
#   share/icons/hicolor/{scalable,symbolic,NxN}/apps/ID[-symbolic].{svg,png}
#   share/man/man6/NAME.6.gz                   the manual pages
#   share/doc/caromble/{copyright,changelog.gz} the licence and the releases
#
# The programs find their bundles from their own path, so the tree works
# wherever it is put (DESTDIR included, spaces and all).

# Everything here is the Runtime component, what a plain install and the
# game's package take; the libraries' kit is the Development component
# (sdk/CMakeLists.txt), which only an install by component takes.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME Runtime)

set(CAROMBLE_INSTALL_BUNDLEDIR "lib/caromble" CACHE STRING
    "Where the application bundles go, relative to the prefix")
set(CAROMBLE_ICON_SIZES 16 24 32 48 64 128 256)
find_program(CAROMBLE_GZIP gzip REQUIRED)

# caromble_install_program(TARGET ID [MODULES module...]): the bundle of
# TARGET with the modules its program opens, its command, and the launcher,
# metainfo, icons and manual page of application ID.
function(caromble_install_program target id)
  cmake_parse_arguments(ARG "" "" "MODULES" ${ARGN})
  get_target_property(bundle ${target} CAROMBLE_BUNDLE)
  set(built ${CAROMBLE_BUNDLES_DIR}/${bundle}/Contents)
  set(installed ${CAROMBLE_INSTALL_BUNDLEDIR}/${bundle}/Contents)
  set(desktop ${CMAKE_SOURCE_DIR}/desktop)
  set(share ${CMAKE_BINARY_DIR}/share)

  install(TARGETS ${target} RUNTIME DESTINATION ${installed}/bin)
  install(FILES ${built}/Info.plist DESTINATION ${installed})
  foreach(module IN LISTS ARG_MODULES)
    install(FILES $<TARGET_FILE:${module}> DESTINATION ${installed}/lib)
  endforeach()
  install(DIRECTORY ${built}/Resources DESTINATION ${installed})
  # The command is a relative link, so the installed tree can be moved.
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    set(exe \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${installed}/bin/${target}\")
    file(RELATIVE_PATH link \"\${bin}\" \"\${exe}\")
    file(MAKE_DIRECTORY \"\${bin}\")
    message(STATUS \"Installing: \${bin}/${target} -> \${link}\")
    file(CREATE_LINK \"\${link}\" \"\${bin}/${target}\" SYMBOLIC)")

  install(FILES ${desktop}/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  configure_file(${desktop}/${id}.metainfo.xml.in ${share}/metainfo/${id}.metainfo.xml @ONLY)
  install(FILES ${share}/metainfo/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${desktop}/icons/${id}.svg DESTINATION ${hicolor}/scalable/apps)
  install(FILES ${desktop}/icons/${id}-symbolic.svg DESTINATION ${hicolor}/symbolic/apps)
  set(generated "")
  foreach(size IN LISTS CAROMBLE_ICON_SIZES)
    set(png ${share}/icons/hicolor/${size}x${size}/apps/${id}.png)
    caromble_render_icon(${desktop}/icons/${id}.svg ${size} ${png})
    install(FILES ${png} DESTINATION ${hicolor}/${size}x${size}/apps)
    list(APPEND generated ${png})
  endforeach()

  # Manual pages go in compressed, as the desktop's manual reader expects;
  # -n keeps the file the same from one build to the next.
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(CAROMBLE_INSTALL_BUNDLES ${CMAKE_INSTALL_PREFIX}/${CAROMBLE_INSTALL_BUNDLEDIR})
  configure_file(${desktop}/man/${name}.6.in ${share}/man/man6/${name}.6 @ONLY)
  add_custom_command(OUTPUT ${share}/man/man6/${name}.6.gz
    COMMAND ${CAROMBLE_GZIP} -n -9 -f -k ${share}/man/man6/${name}.6
    DEPENDS ${share}/man/man6/${name}.6
    VERBATIM)
  list(APPEND generated ${share}/man/man6/${name}.6.gz)
  install(FILES ${share}/man/man6/${name}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

  # The icons and the page are made with the program, so building only
  # the programs gives everything the install takes.
  add_custom_target(${target}_desktop_files DEPENDS ${generated})
  add_dependencies(${target} ${target}_desktop_files)
endfunction()

# Poppler and libcanberra come as modules, opened at the first PDF picture
# and the first beep; each bundle holds the ones its program uses.
caromble_install_program(caromble org.caromble.Caromble
  MODULES caromble_pdf_module caromble_sound_module)
caromble_install_program(caromble-classic org.caromble.CarombleClassic
  MODULES caromble_sound_module)

# The licence, and the releases in Debian's changelog form, whose newest
# entry must be this version.
file(STRINGS ${CMAKE_SOURCE_DIR}/desktop/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^caromble \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "desktop/changelog: the newest entry is not version ${PROJECT_VERSION}: ${newest}")
endif()
set(changelog ${CMAKE_BINARY_DIR}/share/doc/caromble/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/doc/caromble
  COMMAND ${CAROMBLE_GZIP} -n -9 -c ${CMAKE_SOURCE_DIR}/desktop/changelog > ${changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/desktop/changelog)
add_custom_target(caromble_changelog DEPENDS ${changelog})
add_dependencies(caromble caromble_changelog)
install(FILES ${CMAKE_SOURCE_DIR}/desktop/copyright ${changelog}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/caromble)
