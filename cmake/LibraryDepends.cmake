# Run by CPack between the install into the staging folder and the packing
# (CPACK_PRE_BUILD_SCRIPTS, after cmake/StripPackage.cmake). Gives each
# library package of CPACK_CAROMBLE_LIBRARY_PACKAGES the Depends that
# dpkg-shlibdeps finds for its shared objects (the library and its
# modules). CPack's own run of dpkg-shlibdeps would also write maintainer
# scripts that call ldconfig; these packages activate dpkg's ldconfig
# trigger instead (cmake/Packaging.cmake).
#
# CPack reads this file in the scope where it later prepares each
# component's control fields, so the Depends set here reach them.

find_program(CAROMBLE_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT CAROMBLE_DPKG_SHLIBDEPS)
  message(FATAL_ERROR "LibraryDepends.cmake: dpkg-shlibdeps was not found (package dpkg-dev)")
endif()

foreach(package IN LISTS CPACK_CAROMBLE_LIBRARY_PACKAGES)
  set(root "${CPACK_TEMPORARY_DIRECTORY}/${package}")
  if(NOT IS_DIRECTORY "${root}")
    message(FATAL_ERROR "LibraryDepends.cmake: no staging folder for ${package}: ${root}")
  endif()
  file(GLOB_RECURSE staged LIST_DIRECTORIES false "${root}/*")
  list(SORT staged)
  set(objects "")
  foreach(file IN LISTS staged)
    if(IS_SYMLINK "${file}")
      continue()
    endif()
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      list(APPEND objects "${file}")
    endif()
  endforeach()
  if(NOT objects)
    message(FATAL_ERROR "LibraryDepends.cmake: ${package} holds no shared object")
  endif()

  # dpkg-shlibdeps wants a debian/control in the folder it runs in (an
  # empty one will do) and finds the package's root by its DEBIAN folder;
  # neither goes into the package.
  file(MAKE_DIRECTORY "${root}/debian" "${root}/DEBIAN")
  file(WRITE "${root}/debian/control" "")
  execute_process(
    COMMAND "${CAROMBLE_DPKG_SHLIBDEPS}" -O ${objects}
    WORKING_DIRECTORY "${root}"
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  file(REMOVE_RECURSE "${root}/debian" "${root}/DEBIAN")
  if(NOT status EQUAL 0 OR NOT output MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "LibraryDepends.cmake: dpkg-shlibdeps failed on ${package}:\n${errors}")
  endif()
  if(errors)
    message(STATUS "dpkg-shlibdeps on ${package}:\n${errors}")
  endif()
  string(TOUPPER "${package}" upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endforeach()
