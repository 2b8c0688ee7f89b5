# Runs one transcript: the script NAME.script through `movarix script`, in a scratch folder,
# and compares standard output, standard error and the exit status with NAME.expected. A
# mismatch prints the difference. In NAME.expected, @MOVARIX_VERSION@ stands for the project's
# version (VERSION).
#   cmake -DMOVARIX=... -DSCRIPT=... -DEXPECTED=... -DWORK=... -DVERSION=... -P run_transcript.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(dir ${SCRIPT} DIRECTORY)
file(GLOB fixtures ${dir}/fixtures/*)
file(COPY ${fixtures} DESTINATION ${WORK})
execute_process(COMMAND ${MOVARIX} script ${SCRIPT}
                WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(actual "${out}")
if(NOT err STREQUAL "")
  string(APPEND actual "stderr: ${err}")
endif()
string(APPEND actual "exit ${rc}\n")
file(READ ${EXPECTED} expected)
string(REPLACE "@MOVARIX_VERSION@" "${VERSION}" expected "${expected}")
if(NOT actual STREQUAL expected)
  file(WRITE ${WORK}/actual.txt "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${WORK}/actual.txt OUTPUT_VARIABLE diff)
  message(FATAL_ERROR "transcript differs (expected, actual):\n${diff}")
endif()
