# How Solvane installs, and the .deb that CPack builds from the same rules.
#
# The game reads gfx/ and font/ relative to its working directory, so the real
# binary lives out of PATH and a small launcher on PATH starts it from the data
# directory. The data is installed already rendered: nothing that made it (the
# SVG deck, the TrueType fonts, librsvg, FreeType) is needed at run time.
include(GNUInstallDirs)

set(SOLVANE_INSTALL_GAMEDIR ${CMAKE_INSTALL_LIBEXECDIR}/solvane)
set(SOLVANE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/solvane)

# Installed directories are world-readable whatever the umask of whoever
# installs or packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS solvane RUNTIME DESTINATION ${SOLVANE_INSTALL_GAMEDIR})

install(FILES ${CMAKE_BINARY_DIR}/gfx/deck_default.bmp DESTINATION ${SOLVANE_INSTALL_DATADIR}/gfx)
foreach(font font1 font2)
  set(dir ${CMAKE_BINARY_DIR}/font/data/${font})
  install(FILES ${dir}/font.ini ${dir}/font.raw ${dir}/font.dat
          DESTINATION ${SOLVANE_INSTALL_DATADIR}/font/data/${font})
endforeach()

# The launcher knows the game and the data only by their places relative to its
# own, which keeps it right for a prefix chosen at install time (cmake --install
# --prefix, or CPack's /usr).
file(RELATIVE_PATH SOLVANE_LAUNCHER_TO_DATA ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/solvane)
file(RELATIVE_PATH SOLVANE_LAUNCHER_TO_GAME ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/solvane/solvane)
configure_file(${PROJECT_SOURCE_DIR}/packaging/solvane.sh.in
               ${PROJECT_BINARY_DIR}/packaging/solvane @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/solvane DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/packaging/solvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${PROJECT_BINARY_DIR}/assets/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(SOLVANE_PACKAGE_MAINTAINER "Solvane developers <solvane@solvane.invalid>"
    CACHE STRING "Maintainer field of the .deb")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME solvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Klondike patience game")
set(CPACK_PACKAGE_DESCRIPTION
    "Solvane deals a shuffled deck into a stock, a waste, seven columns and four
foundations on an 800x600 full-screen display, and is played with the mouse.
Cards are dragged between piles and glide into place; a won game ends in a
cascade of bouncing cards.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_CONTACT ${SOLVANE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${SOLVANE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads the libraries the binary really links: SDL 1.2 (from
# sdl12-compat), the C and C++ runtimes. The build-only packages never appear.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
