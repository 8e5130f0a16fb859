# Build helpers shared by every folder.
#
# The build tree has the shape of an install prefix: programs and tools in
# bin/, application bundles under lib/caromble/NAME.app/Contents/ with the
# executable in Contents/bin/ and a symlink to it in bin/. The bundle lookup
# (from /proc/self/exe, symlinks resolved) therefore works the same in the
# build tree and in an installed copy.

set(CAROMBLE_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(CAROMBLE_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)
set(CAROMBLE_BUNDLES_DIR ${CMAKE_BINARY_DIR}/lib/caromble)
file(MAKE_DIRECTORY ${CAROMBLE_BIN_DIR})

# caromble_include_root(OUT_VAR ROOT_NAME FOLDER LINK_NAME): makes
# build/include/ROOT_NAME/, holding nothing but a link LINK_NAME to FOLDER,
# and sets OUT_VAR to it. On a target's include path it makes the headers of
# FOLDER, and no other, reachable as "LINK_NAME/header.h".
function(caromble_include_root out root_name folder link_name)
  set(root ${CAROMBLE_INCLUDE_DIR}/${root_name})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${folder} ${root}/${link_name} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# The shared libraries' own version, apart from the programs' version in the
# root project(): its major is the SONAME's (libcaromble-pintra.so.1), the
# version the CMake package answers find_package(Caromble 1) with, and the
# name of the folder beside the libraries that holds their modules.
set(CAROMBLE_SDK_VERSION 1.0.0)
set(CAROMBLE_SDK_SOVERSION 1)
set(CAROMBLE_SDK_MODULES_FOLDER caromble-${CAROMBLE_SDK_SOVERSION})

# caromble_library(caromble_NAME [SOURCES src...]): the library of the
# current folder, a static one, or a header-only one when it has no sources.
# Its headers are included as "NAME/header.h", from its own files and from
# the targets that link it, and from nowhere else: a file that includes a
# header of a library its target does not link fails to compile. The folder
# lists its links with target_link_libraries, PUBLIC for the libraries its
# headers include, PRIVATE for those only its sources do.
function(caromble_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  if(NOT target MATCHES "^caromble_(.+)$")
    message(FATAL_ERROR "caromble_library: ${target} is not named caromble_NAME")
  endif()
  caromble_include_root(root ${target} ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_MATCH_1})
  if(ARG_SOURCES)
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${root})
    # The same objects make the programs' static links and the shared
    # libraries of sdk/, which export only what carries CAROMBLE_API.
    set_target_properties(${target} PROPERTIES
      POSITION_INDEPENDENT_CODE ON
      CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
  endif()
endfunction()

# caromble_module(TARGET FILE_NAME SOURCES src...): a module, a shared
# object that a library opens with dlopen when it first needs what it holds,
# so that its libraries cost a program nothing until then. Built as
# lib/caromble-modules/FILE_NAME; a module exports only its entry point.
# Every bundle of the build tree holds every module in Contents/lib/, and
# tests and plain programs have them beside them (caromble_place_modules);
# cmake/Install.cmake installs each program's own.
set(CAROMBLE_MODULES_DIR ${CMAKE_BINARY_DIR}/lib/caromble-modules)
function(caromble_module target file_name)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  get_filename_component(base ${file_name} NAME_WLE)
  add_library(${target} MODULE ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME ${base}
    LIBRARY_OUTPUT_DIRECTORY ${CAROMBLE_MODULES_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # A module may call nothing of the C library itself, and --as-needed
  # (Debian's compiler passes it by default) would then leave libc out of
  # its needed list, where every shared object must name the C library it
  # runs on. The shared object itself is named (not -lc, a linker script,
  # whose libc the compiler's own -lc then takes as-needed again).
  target_link_options(${target} PRIVATE
    "LINKER:--push-state,--no-as-needed,-l:libc.so.6,--pop-state")
  set_property(GLOBAL APPEND PROPERTY CAROMBLE_MODULES ${target})
endfunction()

# caromble_copy_modules(TARGET DIR MODULE...): copies the modules into DIR
# (once per folder, however many targets share it) before TARGET is built.
function(caromble_copy_modules target dir)
  string(MAKE_C_IDENTIFIER "${dir}" key)
  get_property(copier GLOBAL PROPERTY CAROMBLE_MODULE_COPIER_${key})
  if(NOT copier)
    set(outputs "")
    foreach(module IN LISTS ARGN)
      get_target_property(name ${module} OUTPUT_NAME)
      add_custom_command(OUTPUT ${dir}/${name}.so
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${module}> ${dir}/${name}.so
        DEPENDS ${module}
        VERBATIM)
      list(APPEND outputs ${dir}/${name}.so)
    endforeach()
    set(copier caromble_modules_${key})
    add_custom_target(${copier} DEPENDS ${outputs})
    set_property(GLOBAL PROPERTY CAROMBLE_MODULE_COPIER_${key} ${copier})
  endif()
  add_dependencies(${target} ${copier})
endfunction()

# caromble_place_modules(TARGET): every module beside the executable of
# TARGET, a program that is not in a bundle, which looks for them there.
function(caromble_place_modules target)
  get_property(modules GLOBAL PROPERTY CAROMBLE_MODULES)
  if(NOT modules)
    return()
  endif()
  get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT dir)
    set(dir ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  caromble_copy_modules(${target} ${dir} ${modules})
endfunction()

# caromble_program(TARGET): a plain program or tool, built into bin/, with
# the modules beside it.
function(caromble_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CAROMBLE_BIN_DIR})
  caromble_place_modules(${target})
endfunction()

# caromble_bundle_program(TARGET BUNDLE Name.app INFO_PLIST file [ICON svg] [RESOURCES files...])
# Builds TARGET into Name.app/Contents/bin/, writes the Info property list
# (its @PROJECT_VERSION@ filled in) and copies the resources into the bundle,
# renders ICON as the window's icon, Resources/<svg name>.png, and at the
# smaller window icon sizes as Resources/icons/NxN/<svg name>.png, and links
# bin/TARGET to the executable. What `cmake --install` installs is chosen in
# cmake/Install.cmake; a bundle made here is not installed by itself.
function(caromble_bundle_program target)
  cmake_parse_arguments(ARG "" "BUNDLE;INFO_PLIST;ICON" "RESOURCES" ${ARGN})
  set(contents ${CAROMBLE_BUNDLES_DIR}/${ARG_BUNDLE}/Contents)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${contents}/bin
    CAROMBLE_BUNDLE ${ARG_BUNDLE})
  file(MAKE_DIRECTORY ${contents}/Resources)
  get_property(modules GLOBAL PROPERTY CAROMBLE_MODULES)
  if(modules)
    caromble_copy_modules(${target} ${contents}/lib ${modules})
  endif()
  if(ARG_INFO_PLIST)
    configure_file(${ARG_INFO_PLIST} ${contents}/Info.plist @ONLY)
  endif()
  foreach(res IN LISTS ARG_RESOURCES)
    get_filename_component(name ${res} NAME)
    configure_file(${res} ${contents}/Resources/${name} COPYONLY)
  endforeach()
  if(ARG_ICON)
    get_filename_component(icon ${ARG_ICON} NAME_WLE)
    caromble_render_icon(${ARG_ICON} ${CAROMBLE_WINDOW_ICON_SIZE} ${contents}/Resources/${icon}.png)
    set(icons ${contents}/Resources/${icon}.png)
    foreach(size IN LISTS CAROMBLE_WINDOW_ICON_SMALLER_SIZES)
      set(png ${contents}/Resources/icons/${size}x${size}/${icon}.png)
      caromble_render_icon(${ARG_ICON} ${size} ${png})
      list(APPEND icons ${png})
    endforeach()
    add_custom_target(${target}_icon DEPENDS ${icons})
    add_dependencies(${target} ${target}_icon)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E create_symlink
            ../lib/caromble/${ARG_BUNDLE}/Contents/bin/$<TARGET_FILE_NAME:${target}>
            ${CAROMBLE_BIN_DIR}/$<TARGET_FILE_NAME:${target}>
    VERBATIM)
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
  # A test that reads a PDF document or sounds a beep opens a module.
  caromble_place_modules(${name})
  # Test files are mostly GoogleTest's macros, which take the optimizer a
  # long time for no gain: they are compiled unoptimized. The libraries
  # under test keep the build's own flags.
  # -pthread (which GLib's flags bring to many tests) everywhere, so the
  # shared precompiled header below fits every test target.
  target_compile_options(${name} PRIVATE -O0 -pthread)
  # GoogleTest's headers are parsed once per build (caromble_test_pch,
  # made by tests/CMakeLists.txt) and reused by every test target.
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
