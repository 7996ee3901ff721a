# The program's identity, in one place: the Windows version record (moneyfall.rc.in), the
# desktop entry and the AppStream metainfo are all filled from these values.
include_guard(GLOBAL)

set(MONEYFALL_PRODUCT_NAME "Moneyfall Simulator")
# The one version is the project's (CMakeLists.txt, "2.0.0"); the others follow from it. A script
# run outside the configure step reads it where the project declares it.
if(DEFINED PROJECT_VERSION)
  set(MONEYFALL_VERSION "${PROJECT_VERSION}")
else()
  file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../CMakeLists.txt" project_line
       REGEX "^project\\(Moneyfall VERSION ")
  string(REGEX MATCH "VERSION ([^ )]+)" project_line "${project_line}")
  set(MONEYFALL_VERSION "${CMAKE_MATCH_1}")
endif()
if(NOT MONEYFALL_VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$")
  message(FATAL_ERROR "The version '${MONEYFALL_VERSION}' is not MAJOR.MINOR.PATCH")
endif()
# As the handheld's screens and --version show it: "2.0.0" is "2.00".
set(MONEYFALL_VERSION_TEXT "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
set(MONEYFALL_FILE_DESCRIPTION "Moneyfall Simulator")
set(MONEYFALL_FILE_VERSION "${MONEYFALL_VERSION}.0")
# The Windows record's product version is the handheld's own, not the program's.
set(MONEYFALL_PRODUCT_VERSION "1.0.0.0")
set(MONEYFALL_INTERNAL_NAME "Simulator D")
set(MONEYFALL_ORIGINAL_FILENAME "Moneyfall.EXE")

# The author's fields of the record; the same handle signs the splash window and keys the
# high-score store.
set(MONEYFALL_AUTHOR "_Quillon_")
set(MONEYFALL_COPYRIGHT "Copyright (C) 2000 _Quillon_")
set(MONEYFALL_RELEASE_DATE "2000-02-18")

# The desktop id names the .desktop file, the themed icons and the metainfo file.
set(MONEYFALL_APP_ID "org.example.Quillon.Moneyfall")
set(MONEYFALL_SUMMARY "Catch the coins of a handheld LCD slot-machine game")
set(MONEYFALL_PROJECT_LICENSE "MIT")

# Where the program itself is installed, relative to the prefix: a private folder. Its sounds
# and texts go to share/moneyfall, where the launcher starts it.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(MONEYFALL_INSTALL_APPDIR "lib/moneyfall" CACHE STRING
      "The program's private folder, relative to the install prefix (or absolute)")
endif()
set(MONEYFALL_ICON_SIZES 16 24 32 48 64 128 256)

# The record's numeric form: "2.0.0.0" becomes 2,0,0,0.
string(REPLACE "." "," MONEYFALL_FILE_VERSION_COMMAS "${MONEYFALL_FILE_VERSION}")
string(REPLACE "." "," MONEYFALL_PRODUCT_VERSION_COMMAS "${MONEYFALL_PRODUCT_VERSION}")
