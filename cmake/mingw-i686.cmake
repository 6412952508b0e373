# Cross build of the Windows programs: 32-bit MinGW-w64 with POSIX threads
# (the win32-threads flavour's libstdc++ has no std::thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
# Debian names the POSIX-threads compilers *-posix; MSYS2's plain names are that flavour.
find_program(CMAKE_C_COMPILER NAMES i686-w64-mingw32-gcc-posix i686-w64-mingw32-gcc PATHS /mingw32/bin)
find_program(CMAKE_CXX_COMPILER NAMES i686-w64-mingw32-g++-posix i686-w64-mingw32-g++ PATHS /mingw32/bin)
find_program(CMAKE_RC_COMPILER NAMES i686-w64-mingw32-windres windres PATHS /mingw32/bin)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
