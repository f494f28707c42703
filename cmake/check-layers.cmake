# cmake -DSOURCE_DIR=<project root> -P check-layers.cmake
# The house: which folder's sources may include which other folder's headers (and which
# folders' sources its CMakeLists.txt may compile in). Every arrow
# points down, towards base/, which depends on nothing above it; a new folder anywhere (at the
# top or under tests/), or an include that is not in this table, fails the check until the
# table says where it belongs. An include is read however it is indented. Above the
# product stand the benchmark and the tests: their folders reach one another only through
# tests/support/, the library they share, so a unit test never leans on an end-to-end one's
# helpers or the other way round.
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
set(product app skin skinlib hotkey input lookup runtime base)
set(allowed_tests/support ${product})
set(allowed_tests/unit tests/support ${product})
set(allowed_tests/e2e tests/support ${product})
set(allowed_tests/release tests/support ${product})
set(allowed_tests/programs tests/support ${product})
set(allowed_tests/fuzz ${product})  # native, without the Windows side of the support
set(allowed_bench tests/support ${product})
set(folders base runtime input lookup hotkey skinlib skin app demo bench tests/support tests/unit tests/e2e
            tests/release tests/programs tests/fuzz)
# Top-level folders with no sources in the layers: the build's tools, data and documents, and
# what the release writes. Hidden folders (.git, .ci) and build folders (a CMakeCache.txt in
# them) are nobody's rooms.
set(outside cmake docs scripts skins dist tests)

set(wrong "")
# A folder the table does not know is a new room without a place in the house.
file(GLOB top_folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
file(GLOB test_folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/tests/*)
foreach(folder ${top_folders} ${test_folders})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder} OR folder MATCHES "^\\." OR EXISTS ${SOURCE_DIR}/${folder}/CMakeCache.txt)
    continue()
  endif()
  if(NOT folder IN_LIST folders AND NOT folder IN_LIST outside)
    string(APPEND wrong "  ${folder}/: a folder the table does not place\n")
  endif()
endforeach()

foreach(folder ${folders})
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp
       ${SOURCE_DIR}/${folder}/*.rc)
  foreach(source ${sources})
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"(tests/[^\"/]+|[^\"/]+)/.*" "\\1" to "${line}")
      if(NOT to STREQUAL folder AND NOT to IN_LIST allowed_${folder})
        string(APPEND wrong "  ${source}: ${line}\n")
      endif()
    endforeach()
  endforeach()
  if(EXISTS ${SOURCE_DIR}/${folder}/CMakeLists.txt)
    file(STRINGS ${SOURCE_DIR}/${folder}/CMakeLists.txt lines REGEX "CMAKE_SOURCE_DIR}/[^/ ]+/")
    foreach(line ${lines})
      string(REGEX MATCHALL "CMAKE_SOURCE_DIR}/(tests/[^/ ]+|[^/ ]+)/" uses "${line}")
      foreach(use ${uses})
        string(REGEX REPLACE "CMAKE_SOURCE_DIR}/(tests/[^/ ]+|[^/ ]+)/" "\\1" to "${use}")
        if(NOT to STREQUAL folder AND NOT to IN_LIST allowed_${folder})
          string(APPEND wrong "  ${folder}/CMakeLists.txt: ${line}\n")
        endif()
      endforeach()
    endforeach()
  endif()
endforeach()
if(wrong)
  message(FATAL_ERROR "folders the house does not place, and includes that point up or sideways in it:\n${wrong}")
endif()
