# The layers of the program: data flows from app/ through graphics/ to model/,
# and nothing below reaches up. input/ (the event queue and the pointer) sits
# below graphics/, whose victory cascade watches for the press that ends it. A layer is held to that by two rules, both
# checked by the build itself: the headers its sources may not include (by
# prefix), checked before it compiles, so that a wrong-way include fails the
# build; and the libraries of ours it may link, checked here, where the links
# are set. Naming SDL among the forbidden prefixes also forbids linking it.
# Checks, before `target` compiles, what the sources and headers of `folder`
# include.
function(solvane_include_rules target folder name)
  string(REPLACE ";" "|" forbidden "${ARGN}")
  file(GLOB files CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_includes.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} "-DFORBIDDEN=${forbidden}"
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
    COMMENT "Checking what ${name} includes" VERBATIM)
  add_custom_target(${name}_include_rules DEPENDS ${stamp})
  add_dependencies(${target} ${name}_include_rules)
endfunction()

function(solvane_layer target)
  cmake_parse_arguments(LAYER "" "" "FORBIDDEN;MAY_LINK" ${ARGN})
  get_target_property(folder ${target} SOURCE_DIR)
  solvane_include_rules(${target} ${folder} ${target} ${LAYER_FORBIDDEN})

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
set(SOLVANE_MODEL_FORBIDDEN input/ graphics/ app/ bitmapfont/ platform/ SDL X11/)
solvane_layer(solvane_model FORBIDDEN ${SOLVANE_MODEL_FORBIDDEN})
solvane_layer(solvane_platform FORBIDDEN model/ input/ graphics/ app/ bitmapfont/ SDL X11/)
solvane_layer(solvane_input FORBIDDEN model/ graphics/ app/ bitmapfont/ platform/ X11/)
solvane_layer(solvane_bitmapfont FORBIDDEN model/ input/ graphics/ app/ MAY_LINK solvane_platform)
solvane_layer(solvane_graphics FORBIDDEN app/ bitmapfont/
              MAY_LINK solvane_model solvane_input solvane_platform)
# The test seams (seams/TestSeams.h) sit below every layer, so that each layer
# reads its own from one place; they reach nothing. A header alone, checked
# before the model, the lowest layer that reads them, compiles.
solvane_include_rules(solvane_model ${PROJECT_SOURCE_DIR}/seams solvane_seams
                      model/ input/ graphics/ app/ bitmapfont/ platform/ SDL X11/)
