# Run by CPack between the install into the staging folder and the packing
# (CPACK_PRE_BUILD_SCRIPTS). Strips every ELF file as Debian's helpers strip
# the programs of its own packages: no symbols, no debugging sections, and
# none of the compiler's identification (.comment) or of the .note section,
# whose bytes would differ from one compiler build to the next and which
# nothing reads at run time.

if(NOT CPACK_CAROMBLE_STRIP)
  message(FATAL_ERROR "StripPackage.cmake: no strip program was found when the build was configured")
endif()

file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT staged)
foreach(file IN LISTS staged)
  if(IS_SYMLINK "${file}")
    continue()
  endif()
  file(READ "${file}" magic LIMIT 4 HEX)
  if(NOT magic STREQUAL "7f454c46")
    continue()
  endif()
  execute_process(
    COMMAND "${CPACK_CAROMBLE_STRIP}" --remove-section=.comment --remove-section=.note
            --strip-unneeded "${file}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "StripPackage.cmake: ${CPACK_CAROMBLE_STRIP} failed on ${file}")
  endif()
endforeach()
