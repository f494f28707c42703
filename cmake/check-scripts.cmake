# cmake -DSOURCE_DIR=<project root> -P check-scripts.cmake
# Every shell script of the project is shellcheck-clean at warning level: the bash scripts of
# scripts/ (known by their first line: a bash shebang, or `# shellcheck shell=bash` for one that
# is only sourced), .ci/run and the tests' .sh files. Run from the root, so that the sourced
# files their `# shellcheck source=` lines name are followed.
cmake_minimum_required(VERSION 3.20)

find_program(SHELLCHECK shellcheck)
if(NOT SHELLCHECK)
  message(FATAL_ERROR "shellcheck is not installed (scripts/setup installs it)")
endif()
set(scripts .ci/run)
file(GLOB candidates RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/scripts/*)
foreach(file ${candidates})
  file(STRINGS ${SOURCE_DIR}/${file} first LIMIT_COUNT 1)
  if(first MATCHES "^#!.*bash" OR first MATCHES "^# shellcheck shell=bash")
    list(APPEND scripts ${file})
  endif()
endforeach()
file(GLOB_RECURSE test_scripts RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/tests/*.sh)
list(APPEND scripts ${test_scripts})
execute_process(COMMAND ${SHELLCHECK} -S warning -x ${scripts} WORKING_DIRECTORY ${SOURCE_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
list(JOIN scripts " " checked)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "shellcheck -S warning finds faults:\n${out}")
endif()
message(STATUS "shellcheck -S warning is clean over ${checked}")
