# Cross build of the Windows programs: 32-bit MinGW-w64 with the win32 thread
# model. Its runtime takes its locks from Win32 itself; the POSIX-threads flavour
# links winpthreads, which imports GetTickCount64, absent on Windows XP. Nothing
# that ships needs std::thread, which this flavour's libstdc++ lacks.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
# Debian names the win32-threads compilers *-win32; elsewhere, the plain names.
find_program(CMAKE_C_COMPILER NAMES i686-w64-mingw32-gcc-win32 i686-w64-mingw32-gcc PATHS /mingw32/bin)
find_program(CMAKE_CXX_COMPILER NAMES i686-w64-mingw32-g++-win32 i686-w64-mingw32-g++ PATHS /mingw32/bin)
find_program(CMAKE_RC_COMPILER NAMES i686-w64-mingw32-windres windres PATHS /mingw32/bin)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
