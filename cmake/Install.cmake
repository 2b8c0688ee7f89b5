# Installs the libraries with a CMake package, so that applications can
#   find_package(movarix REQUIRED)
#   target_link_libraries(app PRIVATE movarix::movarix movarix::headless)
include(CMakePackageConfigHelpers)

# On Windows the desktop services are the Win32 host's (hosts/win32 installs it).
set(movarix_installed movarix movarix_headless)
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
