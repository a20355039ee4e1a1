# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-building for 64-bit Windows with Debian's mingw-w64, its POSIX-threads
# compilers (std::thread needs them).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KESSAMOOR_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KESSAMOOR_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KESSAMOOR_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KESSAMOOR_MINGW}-windres)
set(CMAKE_AR ${KESSAMOOR_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${KESSAMOOR_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")
# The mingw sysroot and the libraries tools/windows-deps built (its prefix, given in
# KESSAMOOR_WINDOWS_DEPS when configuring and kept for the builds after), never the
# build machine's own; pkg-config likewise.
if(NOT "$ENV{KESSAMOOR_WINDOWS_DEPS}" STREQUAL "")
  set(KESSAMOOR_WINDOWS_DEPS "$ENV{KESSAMOOR_WINDOWS_DEPS}" CACHE PATH
      "The prefix of the Windows libraries (tools/windows-deps)" FORCE)
endif()
set(ENV{KESSAMOOR_WINDOWS_DEPS} ${KESSAMOOR_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH /usr/${KESSAMOOR_MINGW} ${KESSAMOOR_WINDOWS_DEPS})
set(ENV{PKG_CONFIG_LIBDIR} "${KESSAMOOR_WINDOWS_DEPS}/lib/pkgconfig:/usr/${KESSAMOOR_MINGW}/lib/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The build's own tools (the picture compiler, the icon's painter) and the tests
# run under wine, with the DLLs they need found.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/windows-run ${KESSAMOOR_WINDOWS_DEPS})
