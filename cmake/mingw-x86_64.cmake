# Cross build of the Windows programs: 64-bit MinGW-w64 with the win32 thread
# model, as the 32-bit build (cmake/mingw-i686.cmake says why), so both builds
# and the companions run on one runtime, the one their tests run on.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# Debian names the win32-threads compilers *-win32; elsewhere, the plain names.
find_program(CMAKE_C_COMPILER NAMES x86_64-w64-mingw32-gcc-win32 x86_64-w64-mingw32-gcc PATHS /mingw64/bin)
find_program(CMAKE_CXX_COMPILER NAMES x86_64-w64-mingw32-g++-win32 x86_64-w64-mingw32-g++ PATHS /mingw64/bin)
find_program(CMAKE_RC_COMPILER NAMES x86_64-w64-mingw32-windres windres PATHS /mingw64/bin)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
