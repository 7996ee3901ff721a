# The Debian package of the desktop program (`cpack -G DEB`, run by scripts/build-deb.sh from a
# build configured with CMAKE_INSTALL_PREFIX=/usr and CMAKE_INSTALL_BINDIR=games, where Debian
# keeps games): the install under /usr, stripped, with what Debian wants of every package besides, the copyright
# file and a changelog, compressed as its policy asks. The libretro core is not in it.

if(NOT TARGET moneyfall)
  return()
endif()

set(MONEYFALL_PACKAGE_MAINTAINER "Moneyfall Simulator team <moneyfall@example.org>" CACHE STRING
    "The Debian package's maintainer, name and address")

# The files only a Debian package carries, in a component of their own that a plain install
# leaves out.
set(MF_DEB_DOCDIR share/doc/moneyfall)
set(MF_DEB_STAGE ${PROJECT_BINARY_DIR}/packaging/deb)
# The copyright file in Debian's machine-readable form, from the licence itself.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" holder "${licence}")
set(holder "${CMAKE_MATCH_1}")
string(REGEX REPLACE "^.*\n\n(Permission)" "\\1" terms "${licence}")
string(STRIP "${terms}" terms)
string(REGEX REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REGEX REPLACE "\n" "\n " terms "${terms}")
file(WRITE ${MF_DEB_STAGE}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${MONEYFALL_PRODUCT_NAME}

Files: *
Copyright: ${holder}
License: Expat
 ${terms}
")
configure_file(${PROJECT_SOURCE_DIR}/packaging/debian/changelog.in ${MF_DEB_STAGE}/changelog @ONLY)
install(FILES ${MF_DEB_STAGE}/copyright DESTINATION ${MF_DEB_DOCDIR} COMPONENT deb EXCLUDE_FROM_ALL)
install(CODE "
  execute_process(COMMAND gzip -9nc \"${MF_DEB_STAGE}/changelog\"
                  OUTPUT_FILE \"${MF_DEB_STAGE}/changelog.gz\" COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL \"${MF_DEB_STAGE}/changelog.gz\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${MF_DEB_DOCDIR}\")
  # The manual page as Debian ships them: gzip -9n.
  set(page \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man6/moneyfall.6\")
  execute_process(COMMAND gzip -9nf \"\${page}\" COMMAND_ERROR_IS_FATAL ANY)
" COMPONENT deb EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME moneyfall)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${MONEYFALL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# One package of the program's install and the Debian-only files.
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${PROJECT_BINARY_DIR};Moneyfall;Unspecified;/;${PROJECT_BINARY_DIR};Moneyfall;deb;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland plugin, loaded at run time and so not found by the library scan: without it a
# Wayland session that offers no X display cannot show the program.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(MONEYFALL_HOMEPAGE_URL)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${MONEYFALL_HOMEPAGE_URL}")
endif()
# The package's description: a summary line, then paragraphs (CPack indents each line; a line
# holding only a dot separates paragraphs).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${MONEYFALL_SUMMARY}
A simulator of Moneyfall, a battery-powered handheld LCD game with a clock,
game A, game B and a slot-machine bonus game. The window is a picture of the
handheld itself; every LCD segment lights up as on the real screen.
.
Walk the man between three columns and catch the coins that three gamblers'
slot machines pay out; past every thousand points, play the big machine for
a bonus. The best scores of game A and game B are kept per user.")
include(CPack)
