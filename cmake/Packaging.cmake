# How Solvane installs, and the .deb that CPack builds from the same rules.
#
# The game reads gfx/ and font/ relative to its working directory, so the real
# binary lives out of PATH and a small launcher on PATH starts it from the data
# directory. The data is installed already rendered: nothing that made it (the
# SVG deck, the TrueType fonts, librsvg, FreeType) is needed at run time.
#
# The layout is Debian's for games, under any prefix: the command in games/,
# the data in share/games/. The binary that only the launcher runs is a private
# program, in libexec/ (lintian flags executables under lib/).
include(GNUInstallDirs)

set(SOLVANE_PACKAGE_MAINTAINER "Solvane developers <solvane@solvane.invalid>"
    CACHE STRING "Maintainer field of the .deb")
set(SOLVANE_HOMEPAGE "https://solvane.invalid"
    CACHE STRING "The project's web site: the .deb's Homepage and the AppStream URLs")
# The screenshot is published with the site, at the same path as in the repository.
set(SOLVANE_SCREENSHOT_URL ${SOLVANE_HOMEPAGE}/docs/screenshot.png)
# The AppStream id stays the same whatever the homepage: software centres and
# their reviews know the game by it.
set(SOLVANE_APPSTREAM_ID org.solvane.Solvane)

set(SOLVANE_INSTALL_COMMANDDIR games)
set(SOLVANE_INSTALL_GAMEDIR ${CMAKE_INSTALL_LIBEXECDIR}/solvane)
set(SOLVANE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/solvane)
set(SOLVANE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/solvane)

# Installed directories are world-readable whatever the umask of whoever
# installs or packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS solvane RUNTIME DESTINATION ${SOLVANE_INSTALL_GAMEDIR})
# A stripping install (CPack's, or cmake --install --strip) also drops the
# sections that only name the compiler, as Debian strips its own binaries.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(
      COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SOLVANE_INSTALL_GAMEDIR}/solvane\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")

install(FILES ${SOLVANE_GFX_FILES} DESTINATION ${SOLVANE_INSTALL_DATADIR}/gfx)
foreach(font font1 font2)
  set(dir ${CMAKE_BINARY_DIR}/font/data/${font})
  install(FILES ${dir}/font.ini ${dir}/font.raw ${dir}/font.dat
          DESTINATION ${SOLVANE_INSTALL_DATADIR}/font/data/${font})
endforeach()

# The launcher knows the game and the data only by their places relative to its
# own, which keeps it right for a prefix chosen at install time (cmake --install
# --prefix, or CPack's /usr).
file(RELATIVE_PATH SOLVANE_LAUNCHER_TO_DATA /prefix/${SOLVANE_INSTALL_COMMANDDIR}
     /prefix/${SOLVANE_INSTALL_DATADIR})
file(RELATIVE_PATH SOLVANE_LAUNCHER_TO_GAME /prefix/${SOLVANE_INSTALL_COMMANDDIR}
     /prefix/${SOLVANE_INSTALL_GAMEDIR}/solvane)
configure_file(${PROJECT_SOURCE_DIR}/packaging/solvane.sh.in
               ${PROJECT_BINARY_DIR}/packaging/solvane @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/solvane DESTINATION ${SOLVANE_INSTALL_COMMANDDIR})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/solvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

configure_file(${PROJECT_SOURCE_DIR}/packaging/solvane.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${SOLVANE_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${SOLVANE_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog go compressed as Debian ships them: -9, and
# -n so that the archive holds no file name or time and is the same every build.
configure_file(${PROJECT_SOURCE_DIR}/packaging/solvane.6.in
               ${PROJECT_BINARY_DIR}/packaging/solvane.6 @ONLY)
# The package names the Debian release it was built for in its version
# (1.0.0+deb12, 1.0.0+deb13): a package built on one release links that
# release's libraries, and the two must never be mixed up. An upgrade of the
# system from 12 to 13 also sorts the newer release's build above the older's.
set(SOLVANE_DEB_RELEASE "" CACHE STRING
    "Release suffix of the .deb's version (default: deb and the VERSION_ID of /etc/os-release)")
if(NOT SOLVANE_DEB_RELEASE AND EXISTS /etc/os-release)
  file(STRINGS /etc/os-release os_release REGEX "^(ID|VERSION_ID|VERSION_CODENAME)=")
  set(os_id "")
  set(os_version "")
  set(os_codename "")
  foreach(line IN LISTS os_release)
    if(line MATCHES "^([A-Z_]+)=\"?([^\"]*)\"?$")
      if(CMAKE_MATCH_1 STREQUAL "ID")
        set(os_id ${CMAKE_MATCH_2})
      elseif(CMAKE_MATCH_1 STREQUAL "VERSION_ID")
        set(os_version ${CMAKE_MATCH_2})
      else()
        set(os_codename ${CMAKE_MATCH_2})
      endif()
    endif()
  endforeach()
  # Debian's testing and unstable have a codename but no number yet.
  if(os_id STREQUAL "debian" AND os_version)
    set(SOLVANE_DEB_RELEASE deb${os_version})
  elseif(os_codename)
    set(SOLVANE_DEB_RELEASE ${os_codename})
  endif()
endif()
if(SOLVANE_DEB_RELEASE)
  set(SOLVANE_DEB_VERSION ${PROJECT_VERSION}+${SOLVANE_DEB_RELEASE})
else()
  set(SOLVANE_DEB_VERSION ${PROJECT_VERSION})
endif()
message(STATUS "Package version: ${SOLVANE_DEB_VERSION}")

# The changelog is kept under the project's version; its newest entry takes the
# package's.
file(READ ${PROJECT_SOURCE_DIR}/packaging/changelog changelog)
string(REGEX MATCH "^solvane \\(([^)]*)\\)" newest "${changelog}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's newest entry is \"${newest}\", not version ${PROJECT_VERSION}")
endif()
string(REGEX REPLACE "^solvane \\([^)]*\\)" "solvane (${SOLVANE_DEB_VERSION})" changelog
                     "${changelog}")
# Copied only when it changed, so that an unchanged changelog is not compressed again.
file(WRITE ${PROJECT_BINARY_DIR}/packaging/changelog.new "${changelog}")
configure_file(${PROJECT_BINARY_DIR}/packaging/changelog.new
               ${PROJECT_BINARY_DIR}/packaging/changelog COPYONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/packaging/changelog)
set(packaging_docs)
foreach(name solvane.6 changelog)
  add_custom_command(
    OUTPUT ${PROJECT_BINARY_DIR}/packaging/${name}.gz
    COMMAND gzip -n -9 -f -k ${name}
    DEPENDS ${PROJECT_BINARY_DIR}/packaging/${name}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/packaging
    COMMENT "Compressing ${name}"
    VERBATIM)
  list(APPEND packaging_docs ${PROJECT_BINARY_DIR}/packaging/${name}.gz)
endforeach()
add_custom_target(solvane_docs ALL DEPENDS ${packaging_docs})
install(FILES ${PROJECT_BINARY_DIR}/packaging/solvane.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in
               ${PROJECT_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/copyright
              ${PROJECT_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${SOLVANE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME solvane)
set(CPACK_PACKAGE_VERSION ${SOLVANE_DEB_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Klondike patience game")
set(CPACK_PACKAGE_DESCRIPTION
    "Solvane deals a shuffled deck into a stock, a waste, seven columns and four
foundations on an 800x600 full-screen display, and is played with the mouse.
Cards are dragged between piles and glide into place; a won game ends in a
cascade of bouncing cards.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${SOLVANE_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_CONTACT ${SOLVANE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SOLVANE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads the libraries the binary really links: SDL 1.2, the C and
# C++ runtimes. The build-only packages never appear.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game is made for sdl12-compat, and depends on the package that owns the
# libSDL-1.2.so.0 it was built against, at least at the version it was built
# against: libsdl1.2-compat-shim on Debian 12, where libsdl1.2debian is the
# classic SDL 1.2, and libsdl1.2debian on Debian 13, where sdl12-compat took
# that name. Left to the library's symbols file, dpkg-shlibdeps would name
# libsdl1.2debian on 12 as well, which apt satisfies there with the classic SDL.
# A local shlibs entry outranks symbols files; the script puts it where CPack
# runs dpkg-shlibdeps.
pkg_get_variable(sdl_libdir sdl libdir)
execute_process(COMMAND dpkg-query -S ${sdl_libdir}/libSDL-1.2.so.0
                OUTPUT_VARIABLE sdl_owner ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "[:,].*" "" sdl_owner "${sdl_owner}")
if(sdl_owner)
  set(SOLVANE_SDL_SHLIBS "libSDL-1.2 0 ${sdl_owner} (>= ${SDL_VERSION})")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/DebShlibs.cmake.in
                 ${PROJECT_BINARY_DIR}/packaging/DebShlibs.cmake @ONLY)
  set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_BINARY_DIR}/packaging/DebShlibs.cmake)
else()
  message(WARNING "No package owns ${sdl_libdir}/libSDL-1.2.so.0: the .deb's SDL dependency is "
                  "left to dpkg-shlibdeps")
endif()

include(CPack)
