# Cross-building for 64-bit Windows with Debian's MinGW-w64, the POSIX-threads variant (the
# one whose libstdc++ has std::thread and std::mutex). Programs and DLLs link the compiler's
# own runtime (libgcc, libstdc++, winpthread) statically, so they need only Windows' DLLs.
# Built programs run under wine (CMAKE_CROSSCOMPILING_EMULATOR), in a wine prefix inside the
# build folder, so ctest runs the tests and nothing outside the build is touched.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MF_MINGW x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${MF_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MF_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${MF_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${MF_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -static)
set(CMAKE_MODULE_LINKER_FLAGS_INIT -static)
# MinGW's time.h offers the POSIX localtime_r only under this name.
set(CMAKE_CXX_FLAGS_INIT -D_POSIX_THREAD_SAFE_FUNCTIONS=200112L)

# No display is used, the .NET and HTML engines are not offered for installing, and no menu
# entries or file types are written into the user's home folder (winemenubuilder).
set(CMAKE_CROSSCOMPILING_EMULATOR
    /usr/bin/env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d DISPLAY= WAYLAND_DISPLAY= wine)
