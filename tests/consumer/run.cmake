# Installs the build tree into a scratch prefix and moves the installed tree elsewhere; then
# configures, builds and runs the consumers against the moved tree only, and runs the installed
# demo and tool from it, all without LD_LIBRARY_PATH: the installed binaries find their
# libraries themselves. For a cross build, TOOLCHAIN is its toolchain file and RUNNER runs the
# consumer, which then runs from the prefix's program folder beside the DLLs.
file(REMOVE_RECURSE ${WORK_DIR})
set(installed ${WORK_DIR}/installed)
set(prefix ${WORK_DIR}/moved)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${installed}
                RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "install failed")
endif()
file(RENAME ${installed} ${prefix})

set(run ${CMAKE_COMMAND} -E env --unset=LD_LIBRARY_PATH QT_QPA_PLATFORM=offscreen)
set(cross)
if(TOOLCHAIN)
  set(cross -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_FIND_ROOT_PATH=${prefix})
endif()
file(GLOB pkgconfig_dir LIST_DIRECTORIES true ${prefix}/lib*/pkgconfig)
execute_process(COMMAND ${run} PKG_CONFIG_PATH=${pkgconfig_dir}
                        ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -G ${GENERATOR}
                        -DCMAKE_PREFIX_PATH=${prefix} ${cross} RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "configuring the consumer failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build RESULT_VARIABLE rc)
if(rc)
  message(FATAL_ERROR "building the consumer failed")
endif()

if(RUNNER)
  file(COPY ${WORK_DIR}/build/consumer.exe DESTINATION ${prefix}/bin)
  execute_process(COMMAND ${RUNNER} ${prefix}/bin/consumer.exe RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "the consumer failed")
  endif()
  return()
endif()

file(GLOB plugin ${prefix}/lib*/qt6/plugins/designer/*movarix*)
foreach(program consumer consumer_pkg_config consumer_qt consumer_qt_pkg_config)
  if(program MATCHES "_qt" AND NOT EXISTS ${WORK_DIR}/build/${program})
    continue()
  endif()
  execute_process(COMMAND ${run} ${WORK_DIR}/build/${program} ${plugin} RESULT_VARIABLE rc)
  if(rc)
    message(FATAL_ERROR "${program} failed")
  endif()
endforeach()

if(EXISTS ${prefix}/bin/movarix-demo)
  execute_process(COMMAND ${run} ${prefix}/bin/movarix-demo --screenshot ${WORK_DIR}/demo.png
                  RESULT_VARIABLE rc)
  if(rc OR NOT EXISTS ${WORK_DIR}/demo.png)
    message(FATAL_ERROR "the installed movarix-demo failed")
  endif()
endif()
execute_process(COMMAND ${run} ${prefix}/bin/movarix script ${SOURCE_DIR}/smoke.script
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(rc OR NOT out MATCHES "Value = 3")
  message(FATAL_ERROR "the installed movarix tool failed")
endif()
