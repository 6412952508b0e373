# Cross build of the Windows programs: 64-bit MinGW-w64 with POSIX threads
# (the win32-threads flavour's libstdc++ has no std::thread).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# Debian names the POSIX-threads compilers *-posix; MSYS2's plain names are that flavour.
find_program(CMAKE_C_COMPILER NAMES x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-gcc PATHS /mingw64/bin)
find_program(CMAKE_CXX_COMPILER NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++ PATHS /mingw64/bin)
find_program(CMAKE_RC_COMPILER NAMES x86_64-w64-mingw32-windres windres PATHS /mingw64/bin)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
