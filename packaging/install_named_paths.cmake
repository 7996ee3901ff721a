# Run by `cmake --install`: writes and installs the files that name installed paths, which are
# known only now (--prefix may differ from the configured prefix): the desktop entry, which
# starts the launcher by its absolute path, and the manual page, which names the data folder.
# Expects MF_SOURCE_DIR, MF_BINARY_DIR, MF_BINDIR, MF_DATADIR, MF_DOCDIR and MF_MANDIR;
# CMAKE_INSTALL_PREFIX is the install's.
include("${MF_SOURCE_DIR}/packaging/identity.cmake")

function(mf_installed_path var dir)
  if(IS_ABSOLUTE "${dir}")
    set(${var} "${dir}" PARENT_SCOPE)
  else()
    set(${var} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

mf_installed_path(launcher "${MF_BINDIR}/moneyfall")
mf_installed_path(MF_MAN_DATADIR "${MF_DATADIR}")
mf_installed_path(MF_MAN_DOCDIR "${MF_DOCDIR}")
mf_installed_path(man_dir "${MF_MANDIR}/man6")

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

# A path in the manual page is roff text: a backslash would start an escape, and a line
# starting with a dot or quote would be a request.
foreach(var MF_MAN_DATADIR MF_MAN_DOCDIR)
  string(REPLACE "\\" "\\e" ${var} "${${var}}")
  string(REPLACE "\n" " " ${var} "${${var}}")
endforeach()

# One scratch folder per destination, so installs to different places may run at once.
string(MD5 dest_key "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(scratch "${MF_BINARY_DIR}/packaging/install-${dest_key}")
configure_file("${MF_SOURCE_DIR}/packaging/desktop.in" "${scratch}/${MONEYFALL_APP_ID}.desktop" @ONLY)
file(INSTALL "${scratch}/${MONEYFALL_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications")
configure_file("${MF_SOURCE_DIR}/packaging/moneyfall.6.in" "${scratch}/moneyfall.6" @ONLY)
file(INSTALL "${scratch}/moneyfall.6" DESTINATION "${man_dir}")
