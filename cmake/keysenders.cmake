# The key senders are 64-bit programs, so the 32-bit build builds them as a
# project of their own with the 64-bit toolchain, into the same bin/ folder as
# Trawlex.exe: mode 5 and 6 start them from there.
include(ExternalProject)
ExternalProject_Add(keysenders
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/keysenders
  BINARY_DIR ${CMAKE_BINARY_DIR}/keysenders-x86_64
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/mingw-x86_64.cmake
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    -DCMAKE_RUNTIME_OUTPUT_DIRECTORY=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
  INSTALL_COMMAND ""
  # Let the inner build decide what changed: without this, an edited source would
  # not be rebuilt.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Kestrel.exe
                   ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Osprey.exe)
