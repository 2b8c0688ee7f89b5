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
  src/memory_files.cpp
  src/web_platform.cpp
  src/web_sites.cpp
  src/bindings.cpp
)
target_include_directories(movarix_web PRIVATE src ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(movarix_web PRIVATE movarix::movarix)
movarix_warnings(movarix_web)
set_target_properties(movarix_web PROPERTIES OUTPUT_NAME movarix-web SUFFIX ".mjs")
# Built for size (-Oz: wasm-opt and minified glue; emmalloc, the smaller allocator; no
# Emscripten file system, the host keeps the page's files itself: memory_files.h; the
# browser's own TextDecoder; wasm-opt's size passes run twice, which takes another 0.5 KiB
# off); memory starts at 2 MiB (a 256 KiB stack, the static data, the pixels of the slider
# being drawn and a few hundred sliders' packed pixels) and grows by what is asked, not by a
# fifth ahead.
target_link_options(movarix_web PRIVATE
  --bind -Oz
  -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createMovarix
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFILESYSTEM=0
  -sTOTAL_STACK=262144 -sINITIAL_MEMORY=2097152 -sMALLOC=emmalloc
  -sINCOMING_MODULE_JS_API=[locateFile,print,printErr,instantiateWasm]
  -sTEXTDECODER=2 -sBINARYEN_EXTRA_PASSES=-Oz -sMEMORY_GROWTH_GEOMETRIC_STEP=0
  -fwasm-exceptions)  # the exceptions the preset compiles with: WebAssembly's own

# The npm package: the element, its types, the platform bridge and the module with its wasm
# (the element's, the bridge's and the glue's JavaScript minified by minify.mjs).
find_program(MOVARIX_NODE node REQUIRED)
set(MOVARIX_WEB_PACKAGE "${CMAKE_BINARY_DIR}/package")
configure_file(js/package.json.in "${MOVARIX_WEB_PACKAGE}/package.json" @ONLY)
set(_movarix_web_sources js/tavrin-slider.js js/tavrin-slider.d.ts js/platform.js js/README.md
                          ../../LICENSE)
set(_movarix_web_copied)
foreach(_file IN LISTS _movarix_web_sources)
  get_filename_component(_name "${_file}" NAME)
  if(_name MATCHES "\\.js$")
    set(_make "${MOVARIX_NODE}" "${CMAKE_CURRENT_SOURCE_DIR}/minify.mjs")
  else()
    set(_make ${CMAKE_COMMAND} -E copy)
  endif()
  add_custom_command(OUTPUT "${MOVARIX_WEB_PACKAGE}/${_name}"
    COMMAND ${_make} "${CMAKE_CURRENT_SOURCE_DIR}/${_file}" "${MOVARIX_WEB_PACKAGE}/${_name}"
    DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${_file}" "${CMAKE_CURRENT_SOURCE_DIR}/minify.mjs")
  list(APPEND _movarix_web_copied "${MOVARIX_WEB_PACKAGE}/${_name}")
endforeach()
add_custom_target(movarix_web_package ALL
  COMMAND "${MOVARIX_NODE}" "${CMAKE_CURRENT_SOURCE_DIR}/minify.mjs" $<TARGET_FILE:movarix_web>
          "${MOVARIX_WEB_PACKAGE}/movarix-web.mjs"
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:movarix_web>/movarix-web.wasm "${MOVARIX_WEB_PACKAGE}/movarix-web.wasm"
  DEPENDS movarix_web ${_movarix_web_copied} "${CMAKE_CURRENT_SOURCE_DIR}/minify.mjs"
  COMMENT "Assembling the npm package of <tavrin-slider>")
