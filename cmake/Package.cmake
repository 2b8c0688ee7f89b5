# The release archives a user unpacks. The Windows build makes the SDK archive
# movarix-VERSION-win64.zip with CPack's ZIP generator from the install rules: the DLLs and
# the demo in bin/, the import libraries, the CMake package and the pkg-config files in lib/,
# the headers in include/, and the licence texts of everything shipped in licenses/.
# (`cmake --build build/win32 --target package`, or scripts/package win64.) The Debian
# packages are built by debhelper from packaging/debian (scripts/package deb).
if(NOT WIN32)
  return()
endif()

movarix_pkg_config(movarix-win32 movarix_win32 "${PROJECT_DESCRIPTION}: the Win32 host" "movarix")

# The licences: Movarix's own, the MinGW-w64 runtime DLLs' (GCC's runtime library with its
# exception, winpthreads) and nlohmann-json's, which the headless DLL holds compiled in.
set(movarix_licenses
    "${PROJECT_SOURCE_DIR}/LICENSE=movarix.txt"
    "/usr/share/doc/gcc-mingw-w64-base/copyright=gcc-runtime.txt"
    "/usr/share/common-licenses/GPL-3=gcc-runtime-GPL-3.txt"
    "/usr/share/doc/mingw-w64-common/copyright=mingw-w64-winpthreads.txt"
    "/usr/share/doc/nlohmann-json3-dev/copyright=nlohmann-json.txt")
foreach(entry IN LISTS movarix_licenses)
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 from)
  list(GET entry 1 to)
  if(NOT EXISTS "${from}")
    message(FATAL_ERROR "The licence text ${from} is missing")
  endif()
  install(FILES "${from}" DESTINATION licenses RENAME "${to}")
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME movarix)
set(CPACK_PACKAGE_VENDOR "The Movarix developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "movarix-${PROJECT_VERSION}-win64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)  # the release DLLs without their debug information
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/release")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_OUTPUT_CONFIG_FILE "${PROJECT_BINARY_DIR}/CPackConfig.cmake")
set(CPACK_SOURCE_OUTPUT_CONFIG_FILE "${PROJECT_BINARY_DIR}/CPackSourceConfig.cmake")
include(CPack)
