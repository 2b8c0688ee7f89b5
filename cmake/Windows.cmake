# The Windows build (MinGW-w64): the runtime DLLs beside the programs, and the header-only
# libraries of the build machine made available without its other headers.

# A test program's tests are listed by running it under Wine as it is linked. Many Wine
# processes starting at once on a new prefix have now and then failed to start (the listing
# came back empty), so the links, and with them the listings, run one at a time.
set_property(GLOBAL APPEND PROPERTY JOB_POOLS movarix_wine_link=1)
set(CMAKE_JOB_POOL_LINK movarix_wine_link)

# Windows headers without their min and max macros, wide-character API names by default.
add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN UNICODE _UNICODE)

# The MinGW-w64 runtime DLLs (C++ library, unwinder, threads) beside the programs, so that
# they start under Wine or on Windows without further setup; installed with the programs.
set(movarix_runtime_dlls libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
foreach(dll ${movarix_runtime_dlls})
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "The MinGW-w64 runtime ${dll} is missing")
  endif()
  file(COPY ${path} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  install(FILES ${path} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# nlohmann-json is headers only: Debian's package serves this build too. Its own CMake package
# would put the build machine's whole include folder on the path, so its headers are copied
# into a folder of their own with a package of the same name.
find_path(MOVARIX_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH)
if(NOT MOVARIX_NLOHMANN_INCLUDE)
  message(FATAL_ERROR "nlohmann-json's headers are missing (Debian: nlohmann-json3-dev)")
endif()
set(movarix_json_dir ${PROJECT_BINARY_DIR}/nlohmann_json)
file(COPY ${MOVARIX_NLOHMANN_INCLUDE}/nlohmann DESTINATION ${movarix_json_dir}/include)
file(STRINGS ${MOVARIX_NLOHMANN_INCLUDE}/nlohmann/detail/abi_macros.hpp json_version
     REGEX "^#define NLOHMANN_JSON_VERSION_(MAJOR|MINOR|PATCH) ")
string(REGEX MATCHALL "[0-9]+" json_version "${json_version}")
string(REPLACE ";" "." json_version "${json_version}")
file(WRITE ${movarix_json_dir}/nlohmann_jsonConfig.cmake
     "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
     "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
     "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
     "    INTERFACE_INCLUDE_DIRECTORIES \"${movarix_json_dir}/include\")\n"
     "endif()\n")
include(CMakePackageConfigHelpers)
write_basic_package_version_file(${movarix_json_dir}/nlohmann_jsonConfigVersion.cmake
                                 VERSION ${json_version} COMPATIBILITY SameMajorVersion)
set(nlohmann_json_DIR ${movarix_json_dir} CACHE PATH "nlohmann-json's CMake package" FORCE)

# A file of the build as the Windows programs see it: under Wine the build machine's root
# folder is drive Z:. PATH may be a generator expression of a file of the build.
function(movarix_windows_path out path)
  if(CMAKE_HOST_UNIX AND (path MATCHES "^/" OR path MATCHES "^\\$<TARGET_FILE"))
    set(path "Z:${path}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()
