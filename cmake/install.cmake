# The desktop install, laid out as the file-system hierarchy wants it: the program in a private
# folder (lib/moneyfall: it holds an executable), its sounds and texts under share/moneyfall,
# and a launcher on the PATH that starts the program in that data folder, since it opens
# SOUND/, readme.txt and whatsnew.txt relative to its current directory. The desktop entry,
# the themed icons, the AppStream metainfo, the manual page and the licence come with it.

# The core-only build has no program to install.
if(NOT TARGET moneyfall)
  return()
endif()

include(GNUInstallDirs)

set(MF_APPDIR ${MONEYFALL_INSTALL_APPDIR})
set(MF_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/moneyfall)
set(MF_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/moneyfall)
# Software centres check these addresses, so the metadata names them only once a packager sets
# them (no example address reaches a package).
set(MONEYFALL_HOMEPAGE_URL "" CACHE STRING "The program's homepage, for the software-centre entry")
set(MONEYFALL_SCREENSHOT_URL "" CACHE STRING
    "Where software centres fetch the program's screenshot (docs/face.png, published)")

install(TARGETS moneyfall RUNTIME DESTINATION ${MF_APPDIR})
# The sound module the program loads at PLAY, and the gamepad module it loads once its first
# window is on screen, stand next to it.
install(TARGETS moneyfall_sound_module moneyfall_gamepad_module
        LIBRARY DESTINATION ${MF_APPDIR} RUNTIME DESTINATION ${MF_APPDIR})
# Folders are read when installing, so sounds and texts added after configuring are taken too.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/SOUND/ DESTINATION ${MF_DATADIR}/SOUND
        FILES_MATCHING PATTERN "*.WAV")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/text/ DESTINATION ${MF_DATADIR}
        FILES_MATCHING PATTERN "readme.txt" PATTERN "whatsnew.txt")
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${MF_DOCDIR})

# The launcher finds both folders relative to itself, so a staged (DESTDIR) or moved tree
# still works.
function(mf_launcher_path var dir)
  if(IS_ABSOLUTE "${dir}")
    set(${var} "${dir}" PARENT_SCOPE)
  elseif(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    message(FATAL_ERROR "With an absolute CMAKE_INSTALL_BINDIR the program's folders must be absolute.")
  else()
    file(RELATIVE_PATH to_dir /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${dir})
    set(${var} "$here/${to_dir}" PARENT_SCOPE)
  endif()
endfunction()
mf_launcher_path(MF_LAUNCHER_CD "${MF_DATADIR}")
mf_launcher_path(MF_LAUNCHER_PROGRAM "${MF_APPDIR}/moneyfall")
configure_file(${PROJECT_SOURCE_DIR}/packaging/moneyfall.in
               ${PROJECT_BINARY_DIR}/packaging/moneyfall @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/moneyfall DESTINATION ${CMAKE_INSTALL_BINDIR})

install(CODE "
  set(MF_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
  set(MF_BINARY_DIR \"${PROJECT_BINARY_DIR}\")
  set(MF_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(MF_DATADIR \"${MF_DATADIR}\")
  set(MF_DOCDIR \"${MF_DOCDIR}\")
  set(MF_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
  set(MONEYFALL_AUTHOR_NAME \"${MONEYFALL_AUTHOR_NAME}\")
  set(MONEYFALL_AUTHOR_WEB \"${MONEYFALL_AUTHOR_WEB}\")
  include(\"${PROJECT_SOURCE_DIR}/packaging/install_named_paths.cmake\")
")

# Icons are taken when installing, for each size drawn by then; the vector drawing serves
# every other size.
foreach(size IN LISTS MONEYFALL_ICON_SIZES)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/moneyfall-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${MONEYFALL_APP_ID}.png OPTIONAL)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/art/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
        RENAME ${MONEYFALL_APP_ID}.svg)

set(MF_METAINFO_URLS "")
if(MONEYFALL_HOMEPAGE_URL)
  string(APPEND MF_METAINFO_URLS "  <url type=\"homepage\">${MONEYFALL_HOMEPAGE_URL}</url>\n")
endif()
if(MONEYFALL_SCREENSHOT_URL)
  string(APPEND MF_METAINFO_URLS "  <screenshots>\n    <screenshot type=\"default\">\n"
         "      <caption>The handheld in game A</caption>\n"
         "      <image>${MONEYFALL_SCREENSHOT_URL}</image>\n    </screenshot>\n  </screenshots>\n")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${MONEYFALL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${MONEYFALL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# `cmake --build build --target uninstall` removes what the last install wrote, then every
# folder that this left empty, up to the install's prefix (not the prefix itself).
install(CODE "file(WRITE \"${PROJECT_BINARY_DIR}/install_prefix.txt\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")")
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMF_BINARY_DIR=${PROJECT_BINARY_DIR}
          -P ${PROJECT_SOURCE_DIR}/packaging/uninstall.cmake
  COMMENT "Removing what the last install wrote")
