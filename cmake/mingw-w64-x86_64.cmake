# Cross-builds keldrim.exe for 64-bit Windows on Linux with MinGW-w64 (Debian and Ubuntu package
# g++-mingw-w64-x86-64-posix: its POSIX thread model gives the standard library its threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KELDRIM_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KELDRIM_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELDRIM_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${KELDRIM_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${KELDRIM_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
