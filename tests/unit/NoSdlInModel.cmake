# Fails when SDL (its include directories or any library named after it) is
# on the compile or link line of the model library or of its unit tests.
file(READ ${LINES} lines)
message(STATUS "${lines}")
foreach(dir ${SDL_INCLUDE_DIRS})
  string(FIND "${lines}" "${dir}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "SDL's include directory ${dir} reaches the model's build")
  endif()
endforeach()
if(lines MATCHES "SDL|solvane_graphics")
  message(FATAL_ERROR "SDL or the graphics library reaches the model's build")
endif()
