# Build helpers shared by every folder.
#
# The build tree has the shape of an install prefix: programs and tools in
# bin/, application bundles under lib/caromble/NAME.app/Contents/ with the
# executable in Contents/bin/ and a symlink to it in bin/. The bundle lookup
# (from /proc/self/exe, symlinks resolved) therefore works the same in the
# build tree and in an installed copy.

set(CAROMBLE_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CAROMBLE_BUNDLES_DIR ${CMAKE_BINARY_DIR}/lib/caromble)
file(MAKE_DIRECTORY ${CAROMBLE_BIN_DIR})

# caromble_program(TARGET): a plain program or tool, built into bin/.
function(caromble_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CAROMBLE_BIN_DIR})
endfunction()

# caromble_bundle_program(TARGET BUNDLE Name.app INFO_PLIST file [RESOURCES files...])
# Builds TARGET into Name.app/Contents/bin/, copies the Info property list and
# the resources into the bundle, and links bin/TARGET to the executable.
function(caromble_bundle_program target)
  cmake_parse_arguments(ARG "" "BUNDLE;INFO_PLIST" "RESOURCES" ${ARGN})
  set(contents ${CAROMBLE_BUNDLES_DIR}/${ARG_BUNDLE}/Contents)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${contents}/bin)
  file(MAKE_DIRECTORY ${contents}/Resources)
  if(ARG_INFO_PLIST)
    configure_file(${ARG_INFO_PLIST} ${contents}/Info.plist COPYONLY)
  endif()
  foreach(res IN LISTS ARG_RESOURCES)
    get_filename_component(name ${res} NAME)
    configure_file(${res} ${contents}/Resources/${name} COPYONLY)
  endforeach()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E create_symlink
            ../lib/caromble/${ARG_BUNDLE}/Contents/bin/$<TARGET_FILE_NAME:${target}>
            ${CAROMBLE_BIN_DIR}/$<TARGET_FILE_NAME:${target}>
    VERBATIM)

  # `cmake --install` lays the bundle out the same way under the prefix.
  set(installed lib/caromble/${ARG_BUNDLE}/Contents)
  install(TARGETS ${target} RUNTIME DESTINATION ${installed}/bin)
  install(DIRECTORY ${contents}/Resources DESTINATION ${installed})
  if(ARG_INFO_PLIST)
    install(FILES ${ARG_INFO_PLIST} DESTINATION ${installed} RENAME Info.plist)
  endif()
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(CREATE_LINK ../${installed}/bin/${target}
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${target}\" SYMBOLIC)")
endfunction()

# caromble_test(NAME SOURCES src... LIBS lib... [LABELS label...] [TEST_PREFIX p])
# A GoogleTest executable whose cases are registered with CTest one by one,
# their names prefixed by TEST_PREFIX when one executable's cases would
# otherwise share names with another's.
# Tests run on the headless host unless they choose otherwise, so no test
# needs a display by accident.
function(caromble_test name)
  cmake_parse_arguments(ARG "" "TEST_PREFIX" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Test files are mostly GoogleTest's macros, which take the optimizer a
  # long time for no gain: they are compiled unoptimized. The libraries
  # under test keep the build's own flags.
  # -pthread (which GLib's flags bring to many tests) everywhere, so the
  # shared precompiled header below fits every test target.
  target_compile_options(${name} PRIVATE -O0 -pthread)
  # GoogleTest's headers are parsed once per build, into one precompiled
  # header that every test target reuses.
  if(NOT TARGET caromble_test_pch)
    add_library(caromble_test_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/test_pch.cpp)
    target_link_libraries(caromble_test_pch PRIVATE GTest::gtest GTest::gmock)
    target_compile_options(caromble_test_pch PRIVATE -O0 -pthread)
    target_precompile_headers(caromble_test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  target_precompile_headers(${name} REUSE_FROM caromble_test_pch)
  target_compile_definitions(${name} PRIVATE
    CAROMBLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    CAROMBLE_BINARY_DIR="${CMAKE_BINARY_DIR}"
    CAROMBLE_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  # Tests on the X server share its pointer, keyboard focus and screen, so
  # they take turns with it.
  set(lock "")
  if("x11" IN_LIST ARG_LABELS)
    set(lock RESOURCE_LOCK x_server)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    TEST_PREFIX "${ARG_TEST_PREFIX}"
    PROPERTIES ENVIRONMENT "CAROMBLE_HOST=headless" LABELS "${ARG_LABELS}" ${lock})
endfunction()

# caromble_add_subfolders(): adds every folder below the current one that
# has a CMakeLists.txt, so a new program, tool, benchmark or test folder
# needs no edit of its parent.
function(caromble_add_subfolders)
  file(GLOB dirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(dir IN LISTS dirs)
    if(IS_DIRECTORY ${dir} AND EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
