# The toolchain of the web build: Emscripten's own CMake toolchain file, found next to the emcc
# on PATH (Debian's emscripten package or an emsdk), so the preset names no machine's folders.
find_program(MOVARIX_EMCC emcc REQUIRED)
get_filename_component(_movarix_emcc "${MOVARIX_EMCC}" REALPATH)
get_filename_component(_movarix_emroot "${_movarix_emcc}" DIRECTORY)
set(_movarix_toolchain "${_movarix_emroot}/cmake/Modules/Platform/Emscripten.cmake")
if(NOT EXISTS "${_movarix_toolchain}")
  message(FATAL_ERROR "Emscripten's toolchain file is not beside ${_movarix_emcc}")
endif()
include("${_movarix_toolchain}")
