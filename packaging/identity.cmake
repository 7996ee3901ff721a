# The program's identity, in one place: the Windows version record (moneyfall.rc.in), the
# desktop entry and the AppStream metainfo are all filled from these values.
include_guard(GLOBAL)

set(MONEYFALL_PRODUCT_NAME "Moneyfall Simulator")
# The version as the splash window and --version show it.
set(MONEYFALL_VERSION_TEXT "2.00")
set(MONEYFALL_FILE_DESCRIPTION "Moneyfall Simulator")
set(MONEYFALL_FILE_VERSION "2.0.0.0")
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
set(MONEYFALL_INSTALL_APPDIR "lib/moneyfall")
set(MONEYFALL_ICON_SIZES 16 24 32 48 64 128 256)

# The record's numeric form: "2.0.0.0" becomes 2,0,0,0.
string(REPLACE "." "," MONEYFALL_FILE_VERSION_COMMAS "${MONEYFALL_FILE_VERSION}")
string(REPLACE "." "," MONEYFALL_PRODUCT_VERSION_COMMAS "${MONEYFALL_PRODUCT_VERSION}")
