# The layers of the program: data flows from app/ through graphics/ to model/,
# and nothing below reaches up. Each library lists the include prefixes it may
# not use; the check runs before the library compiles, so a wrong-way include
# fails the build. The link rules are checked here, where they are set.
set(SOLVANE_FORBIDDEN_solvane_model graphics/ app/ bitmapfont/ platform/ SDL X11/)
set(SOLVANE_FORBIDDEN_solvane_platform model/ graphics/ app/ bitmapfont/ SDL X11/)
set(SOLVANE_FORBIDDEN_solvane_bitmapfont model/ graphics/ app/)
set(SOLVANE_FORBIDDEN_solvane_graphics app/ bitmapfont/)

# Which of our libraries each may link; the model links nothing at all.
set(SOLVANE_MAY_LINK_solvane_model "")
set(SOLVANE_MAY_LINK_solvane_platform "")
set(SOLVANE_MAY_LINK_solvane_bitmapfont solvane_platform)
set(SOLVANE_MAY_LINK_solvane_graphics solvane_model solvane_platform)

foreach(target solvane_model solvane_platform solvane_bitmapfont solvane_graphics)
  get_target_property(folder ${target} SOURCE_DIR)
  string(REPLACE ";" "|" forbidden "${SOLVANE_FORBIDDEN_${target}}")
  file(GLOB files CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} "-DFORBIDDEN=${forbidden}"
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking what ${target} includes" VERBATIM)
  add_custom_target(${target}_include_rules DEPENDS ${stamp})
  add_dependencies(${target} ${target}_include_rules)

  get_target_property(links ${target} LINK_LIBRARIES)
  if(NOT links)
    set(links "")
  endif()
  foreach(link IN LISTS links)
    if(target STREQUAL solvane_model)
      message(FATAL_ERROR "solvane_model links ${link}; the model links nothing")
    endif()
    if(link MATCHES "^solvane_" AND NOT link IN_LIST SOLVANE_MAY_LINK_${target})
      message(FATAL_ERROR "${target} links ${link}, which its layer may not use")
    endif()
  endforeach()
endforeach()
