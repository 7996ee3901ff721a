# Writes the program's Windows resource script (icon MAINICON and the version record) to
# MF_RC_OUT. Included by src/app on Windows; the install test runs it with `cmake -P` too.
include("${CMAKE_CURRENT_LIST_DIR}/identity.cmake")
get_filename_component(MONEYFALL_ICON_ICO "${CMAKE_CURRENT_LIST_DIR}/../assets/icons/moneyfall.ico"
                       ABSOLUTE)
configure_file("${CMAKE_CURRENT_LIST_DIR}/../src/app/moneyfall.rc.in" "${MF_RC_OUT}" @ONLY)
