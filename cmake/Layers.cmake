# The layers of the program: data flows from app/ through graphics/ to model/,
# and nothing below reaches up. A layer is held to that by two rules, both
# checked by the build itself: the headers its sources may not include (by
# prefix), checked before it compiles, so that a wrong-way include fails the
# build; and the libraries of ours it may link, checked here, where the links
# are set. Naming SDL among the forbidden prefixes also forbids linking it.
function(solvane_layer target)
  cmake_parse_arguments(LAYER "" "" "FORBIDDEN;MAY_LINK" ${ARGN})
  get_target_property(folder ${target} SOURCE_DIR)
  string(REPLACE ";" "|" forbidden "${LAYER_FORBIDDEN}")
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
    if(link MATCHES "^solvane_" AND NOT link IN_LIST LAYER_MAY_LINK)
      message(FATAL_ERROR "${target} links ${link}, which its layer may not use")
    endif()
    if("SDL" IN_LIST LAYER_FORBIDDEN AND link MATCHES "SDL")
      message(FATAL_ERROR "${target} links ${link}; its layer has no SDL")
    endif()
  endforeach()
endfunction()

# The model, and the unit tests that hold it to its rules, reach nothing.
set(SOLVANE_MODEL_FORBIDDEN graphics/ app/ bitmapfont/ platform/ SDL X11/)
solvane_layer(solvane_model FORBIDDEN ${SOLVANE_MODEL_FORBIDDEN})
solvane_layer(solvane_platform FORBIDDEN model/ graphics/ app/ bitmapfont/ SDL X11/)
solvane_layer(solvane_bitmapfont FORBIDDEN model/ graphics/ app/ MAY_LINK solvane_platform)
solvane_layer(solvane_graphics FORBIDDEN app/ bitmapfont/ MAY_LINK solvane_model solvane_platform)
