# Run by `cmake --install`: writes the desktop entry with the launcher's absolute path, which is
# known only now (--prefix may differ from the configured prefix), and installs it.
# Expects MF_SOURCE_DIR, MF_BINARY_DIR and MF_BINDIR; CMAKE_INSTALL_PREFIX is the install's.
include("${MF_SOURCE_DIR}/packaging/identity.cmake")

if(IS_ABSOLUTE "${MF_BINDIR}")
  set(launcher "${MF_BINDIR}/moneyfall")
else()
  set(launcher "${CMAKE_INSTALL_PREFIX}/${MF_BINDIR}/moneyfall")
endif()

# An Exec value is a command line: a path with spaces or shell characters goes in double
# quotes with \ " ` $ escaped, every backslash is then escaped again as the value is a
# string, and % is doubled since it starts a field code.
if(launcher MATCHES "\n")
  message(FATAL_ERROR "The install prefix has a line break: no desktop entry can start it.")
endif()
set(MF_DESKTOP_EXEC "${launcher}")
if(NOT MF_DESKTOP_EXEC MATCHES "^[-A-Za-z0-9_./+,@:=%]+$")
  string(REPLACE "\\" "\\\\" MF_DESKTOP_EXEC "${MF_DESKTOP_EXEC}")
  string(REPLACE "\"" "\\\"" MF_DESKTOP_EXEC "${MF_DESKTOP_EXEC}")
  string(REPLACE "`" "\\`" MF_DESKTOP_EXEC "${MF_DESKTOP_EXEC}")
  string(REPLACE "$" "\\$" MF_DESKTOP_EXEC "${MF_DESKTOP_EXEC}")
  set(MF_DESKTOP_EXEC "\"${MF_DESKTOP_EXEC}\"")
  string(REPLACE "\\" "\\\\" MF_DESKTOP_EXEC "${MF_DESKTOP_EXEC}")
endif()
string(REPLACE "%" "%%" MF_DESKTOP_EXEC "${MF_DESKTOP_EXEC}")

# One scratch folder per destination, so installs to different places may run at once.
string(MD5 dest_key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(entry "${MF_BINARY_DIR}/packaging/install-${dest_key}/${MONEYFALL_APP_ID}.desktop")
configure_file("${MF_SOURCE_DIR}/packaging/desktop.in" "${entry}" @ONLY)
file(INSTALL "${entry}" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
