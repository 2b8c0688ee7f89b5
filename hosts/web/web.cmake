# The web build (Emscripten): the core and the browser host linked into one ES module with its
# WebAssembly, then the npm package of <tavrin-slider> assembled in ${CMAKE_BINARY_DIR}/package.
set(MOVARIX_GLYPHS "" CACHE FILEPATH "The tooltip glyph table baked by the native build")
if(NOT EXISTS "${MOVARIX_GLYPHS}")
  message(FATAL_ERROR "The web build needs the tooltip glyphs baked by the native build "
                      "(cmake --build --preset default --target movarix_web_glyphs): "
                      "${MOVARIX_GLYPHS} does not exist")
endif()
configure_file("${MOVARIX_GLYPHS}" "${CMAKE_CURRENT_BINARY_DIR}/generated/tooltip_glyphs.inc" COPYONLY)

add_executable(movarix_web
  src/baked_font.cpp
  src/web_platform.cpp
  src/web_slider.cpp
  src/bindings.cpp
)
target_include_directories(movarix_web PRIVATE src ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(movarix_web PRIVATE movarix::movarix)
movarix_warnings(movarix_web)
set_target_properties(movarix_web PROPERTIES OUTPUT_NAME movarix-web SUFFIX ".mjs")
target_link_options(movarix_web PRIVATE
  --bind
  -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createMovarix
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=1
  -sINCOMING_MODULE_JS_API=[locateFile,print,printErr]
  -fexceptions)
