# The desktop install. The program opens SOUND/, readme.txt and whatsnew.txt relative to its
# current directory, so it goes into one private folder with them (lib/moneyfall: it holds an
# executable), and a launcher on the PATH changes into that folder before starting it. The
# desktop entry, the themed icons and the AppStream metainfo put the game in the menus.

# The core-only build has no program to install.
if(NOT TARGET moneyfall)
  return()
endif()

include(GNUInstallDirs)
include(${PROJECT_SOURCE_DIR}/packaging/identity.cmake)

set(MF_APPDIR ${MONEYFALL_INSTALL_APPDIR})

install(TARGETS moneyfall RUNTIME DESTINATION ${MF_APPDIR})
# Folders are read when installing, so sounds and texts added after configuring are taken too.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/SOUND/ DESTINATION ${MF_APPDIR}/SOUND
        FILES_MATCHING PATTERN "*.WAV")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/text/ DESTINATION ${MF_APPDIR}
        FILES_MATCHING PATTERN "readme.txt" PATTERN "whatsnew.txt")

# The launcher finds the program's folder relative to itself, so a staged (DESTDIR) or moved
# tree still works.
if(IS_ABSOLUTE "${MF_APPDIR}")
  set(MF_LAUNCHER_CD "${MF_APPDIR}")
elseif(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  message(FATAL_ERROR "With an absolute CMAKE_INSTALL_BINDIR the program's folder must be absolute.")
else()
  file(RELATIVE_PATH to_appdir /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${MF_APPDIR})
  set(MF_LAUNCHER_CD "$here/${to_appdir}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/moneyfall.in
               ${PROJECT_BINARY_DIR}/packaging/moneyfall @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/moneyfall DESTINATION ${CMAKE_INSTALL_BINDIR})

install(CODE "
  set(MF_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
  set(MF_BINARY_DIR \"${PROJECT_BINARY_DIR}\")
  set(MF_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  include(\"${PROJECT_SOURCE_DIR}/packaging/install_desktop_entry.cmake\")
")

# Icons are taken when installing, for each size drawn by then.
foreach(size IN LISTS MONEYFALL_ICON_SIZES)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/moneyfall-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${MONEYFALL_APP_ID}.png OPTIONAL)
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/packaging/metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${MONEYFALL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${MONEYFALL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
