# cmake -DSOURCE_DIR=<project root> -P check-layers.cmake
# The house: which folder's sources may include which other folder's headers (and which
# folders' sources its CMakeLists.txt may compile in). Every arrow
# points down, towards base/, which depends on nothing above it; a new folder, or an include
# that is not in this table, fails the check until the table says where it belongs.
cmake_minimum_required(VERSION 3.20)

set(allowed_base "")
set(allowed_runtime base)
set(allowed_input runtime base)
set(allowed_lookup runtime base)
set(allowed_hotkey runtime base)
set(allowed_skinlib base)
set(allowed_skin skinlib runtime base skins)  # skins/: the skin files it embeds
set(allowed_app skin hotkey input lookup runtime base)
set(allowed_demo base)
set(folders base runtime input lookup hotkey skinlib skin app demo)

set(wrong "")
foreach(folder ${folders})
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp
       ${SOURCE_DIR}/${folder}/*.rc)
  foreach(source ${sources})
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include \"[^\"/]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"/]+)/.*" "\\1" to "${line}")
      if(NOT to STREQUAL folder AND NOT to IN_LIST allowed_${folder})
        string(APPEND wrong "  ${source}: ${line}\n")
      endif()
    endforeach()
  endforeach()
  if(EXISTS ${SOURCE_DIR}/${folder}/CMakeLists.txt)
    file(STRINGS ${SOURCE_DIR}/${folder}/CMakeLists.txt lines REGEX "CMAKE_SOURCE_DIR}/[^/ ]+/")
    foreach(line ${lines})
      string(REGEX MATCHALL "CMAKE_SOURCE_DIR}/[^/ ]+/" uses "${line}")
      foreach(use ${uses})
        string(REGEX REPLACE "CMAKE_SOURCE_DIR}/([^/ ]+)/" "\\1" to "${use}")
        if(NOT to STREQUAL folder AND NOT to IN_LIST allowed_${folder})
          string(APPEND wrong "  ${folder}/CMakeLists.txt: ${line}\n")
        endif()
      endforeach()
    endforeach()
  endif()
endforeach()
if(wrong)
  message(FATAL_ERROR "includes that point up or sideways in the house:\n${wrong}")
endif()
