# Installs the libraries with a CMake package, so that applications can
#   find_package(movarix REQUIRED)
#   target_link_libraries(app PRIVATE movarix::movarix movarix::headless)
# Installed binaries find the libraries by a RUNPATH relative to themselves, so the installed
# tree runs from any prefix, moved or not, without LD_LIBRARY_PATH. pkg-config files describe
# each library the same way.
include(CMakePackageConfigHelpers)

# The path from the installed directory `dir` (relative to the prefix) to `to`, as "$ORIGIN/...".
function(movarix_origin_path out dir to)
  file(RELATIVE_PATH rel /prefix/${dir} /prefix/${to})
  if(rel STREQUAL "")
    set(${out} "$ORIGIN" PARENT_SCOPE)
  else()
    set(${out} "$ORIGIN/${rel}" PARENT_SCOPE)
  endif()
endfunction()

# Gives `target`, installed into `dir`, a RUNPATH to the installed libraries. Windows has no
# RUNPATH: its programs find the DLLs beside them in bin/. A system install (the Debian
# packages) turns it off: there the libraries are in the loader's own folders.
option(MOVARIX_RELOCATABLE_INSTALL "Installed binaries find the libraries relative to themselves" ON)
function(movarix_install_rpath target dir)
  if(TARGET ${target} AND MOVARIX_RELOCATABLE_INSTALL AND NOT WIN32
     AND NOT IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
    movarix_origin_path(path ${dir} ${CMAKE_INSTALL_LIBDIR})
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "${path}")
  endif()
endfunction()

foreach(library movarix movarix_text movarix_headless movarix_desktop movarix_qt)
  movarix_install_rpath(${library} ${CMAKE_INSTALL_LIBDIR})
endforeach()
movarix_install_rpath(movarix_cli ${CMAKE_INSTALL_BINDIR})
movarix_install_rpath(movarix_demo ${CMAKE_INSTALL_BINDIR})
movarix_install_rpath(movarix_designer ${CMAKE_INSTALL_LIBDIR}/qt6/plugins/designer)

# movarix_pkg_config(name target description requires): the pkg-config file `name`.pc of the
# library `target`.
function(movarix_pkg_config name target description requires)
  set(MOVARIX_PC_NAME ${name})
  get_target_property(MOVARIX_PC_LIBRARY ${target} OUTPUT_NAME)
  set(MOVARIX_PC_DESCRIPTION "${description}")
  set(MOVARIX_PC_REQUIRES "${requires}")
  file(RELATIVE_PATH MOVARIX_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  string(REGEX REPLACE "/$" "" MOVARIX_PC_TO_PREFIX "${MOVARIX_PC_TO_PREFIX}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/movarix.pc.in
                 ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${name}.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()

movarix_pkg_config(movarix movarix "${PROJECT_DESCRIPTION}: the control" "")
if(WIN32)
  set(movarix_text_engine GDI)
else()
  set(movarix_text_engine FreeType)
endif()
movarix_pkg_config(movarix-text movarix_text
                   "${PROJECT_DESCRIPTION}: the raster's text (${movarix_text_engine})" "movarix")
movarix_pkg_config(movarix-headless movarix_headless "${PROJECT_DESCRIPTION}: the headless host"
                   "movarix-text")
# On Windows the desktop services are the Win32 host's (hosts/win32 installs it).
if(TARGET movarix_desktop)
  movarix_pkg_config(movarix-desktop movarix_desktop
                     "${PROJECT_DESCRIPTION}: desktop services (sound)" "movarix")
endif()
if(TARGET movarix_win32)
  movarix_pkg_config(movarix-win32 movarix_win32
                     "${PROJECT_DESCRIPTION}: the Win32 window class" "movarix")
endif()
if(TARGET movarix_qt)
  movarix_pkg_config(movarix-qt movarix_qt "${PROJECT_DESCRIPTION}: the Qt 6 Widgets host"
                     "movarix Qt6Widgets")
endif()

set(movarix_installed movarix movarix_text movarix_headless)
if(TARGET movarix_desktop)
  list(APPEND movarix_installed movarix_desktop)
endif()
install(TARGETS ${movarix_installed} EXPORT movarixTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT movarixTargets NAMESPACE movarix::
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/movarix)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/movarixConfig.cmake.in
  ${PROJECT_BINARY_DIR}/movarixConfig.cmake
  INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/movarix)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/movarixConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/movarixConfig.cmake
              ${PROJECT_BINARY_DIR}/movarixConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/movarix)
