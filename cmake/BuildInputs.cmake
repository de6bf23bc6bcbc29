# Everything the build reads from the system is found here, and nowhere else.
# A required input that is missing is listed in SOLVANE_MISSING_INPUTS as
# "what: Debian package", so that configuring stops with one line that says
# what to install, rather than CMake's own report (which names a module or a
# path, not where to get it) or a failure halfway through the build. The
# optional inputs at the end only add a check or a flag where they exist.
set(SOLVANE_MISSING_INPUTS "")

find_package(PkgConfig QUIET)
if(NOT PKG_CONFIG_FOUND)
  list(APPEND SOLVANE_MISSING_INPUTS "pkg-config: pkg-config")
endif()

# pkg_check_modules(PREFIX IMPORTED_TARGET MODULE), noting PACKAGE when it fails.
macro(solvane_require_module prefix module package)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(${prefix} QUIET IMPORTED_TARGET ${module})
  endif()
  if(NOT ${prefix}_FOUND)
    list(APPEND SOLVANE_MISSING_INPUTS "pkg-config module ${module}: ${package}")
  endif()
endmacro()

macro(solvane_require_file path package)
  if(NOT EXISTS "${path}")
    list(APPEND SOLVANE_MISSING_INPUTS "${path}: ${package}")
  endif()
endmacro()

# find_package(NAME), noting PACKAGE when it fails.
macro(solvane_require_package name package)
  find_package(${name} QUIET)
  if(NOT ${name}_FOUND)
    list(APPEND SOLVANE_MISSING_INPUTS "CMake package ${name}: ${package}")
  endif()
endmacro()

solvane_require_module(SDL sdl libsdl1.2-compat-dev)
# The lost display, and the window placed over the screen with no window
# manager, are asked of Xlib on the connection SDL opened.
find_package(X11 QUIET)
if(NOT X11_FOUND)
  list(APPEND SOLVANE_MISSING_INPUTS "X11 (Xlib): libx11-dev")
endif()
# The data generators in tools/. The card sheet's generator draws with cairo as well, which
# librsvg's own module brings: librsvg renders onto cairo, so cairo is part of its interface.
solvane_require_module(RSVG librsvg-2.0 librsvg2-dev)
solvane_require_module(FREETYPE freetype2 libfreetype-dev)
set(SOLVANE_FONT1_TTF "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    CACHE FILEPATH "Regular face for font1 (Debian package fonts-dejavu-core)")
set(SOLVANE_FONT2_TTF "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
    CACHE FILEPATH "Bold face for font2 (Debian package fonts-dejavu-core)")
solvane_require_file(${SOLVANE_FONT1_TTF} fonts-dejavu-core)
solvane_require_file(${SOLVANE_FONT2_TTF} fonts-dejavu-core)
# Renders the desktop icon's sizes from its drawing (assets/icon/).
find_program(SOLVANE_RSVG_CONVERT rsvg-convert)
if(NOT SOLVANE_RSVG_CONVERT)
  list(APPEND SOLVANE_MISSING_INPUTS "rsvg-convert: librsvg2-bin")
endif()

if(SOLVANE_TESTS)
  solvane_require_package(GTest libgtest-dev)
endif()
if(SOLVANE_BENCH)
  solvane_require_package(benchmark libbenchmark-dev)
endif()

# Optional: the distribution's hardening flags (dpkg-dev), the format check
# (clang-format) and the memory check of a whole session (valgrind).
find_program(SOLVANE_DPKG_BUILDFLAGS dpkg-buildflags)
find_program(CLANG_FORMAT clang-format)
find_program(VALGRIND valgrind)
