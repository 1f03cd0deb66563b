# Cross-builds the conversion, brindlewick-convert and their tests as 32-bit Windows programs
# with Debian's MinGW-w64 (g++-mingw-w64-i686-posix):
#
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake
#
# The programs are linked statically, so that each .exe runs on its own, with no MinGW DLL
# beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(BRINDLEWICK_MINGW_TRIPLE i686-w64-mingw32)
# The posix-thread flavour: its libstdc++ has std::thread and std::mutex.
set(CMAKE_C_COMPILER ${BRINDLEWICK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BRINDLEWICK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${BRINDLEWICK_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BRINDLEWICK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
