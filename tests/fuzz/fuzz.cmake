# Part of the cross build: builds the native fuzz project (tests/fuzz/CMakeLists.txt) with clang
# and registers one short, bounded run of each target, label "fuzz". The runs are native
# programs given by path, so ctest starts them directly, not under Wine.
include(ExternalProject)

find_program(ZT_CLANGXX NAMES clang++-14 clang++)
if(NOT ZT_CLANGXX)
  message(WARNING "clang++ not found: the fuzz targets are not built (scripts/setup installs it)")
  return()
endif()

set(ZT_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
set(ZT_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs under ctest")

# The inner project must see none of the cross toolchain: no toolchain file, no compiler or
# flags from the environment.
ExternalProject_Add(zt_fuzz
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
  BINARY_DIR ${ZT_FUZZ_DIR}
  CONFIGURE_COMMAND ${CMAKE_COMMAND} -E env --unset=CMAKE_TOOLCHAIN_FILE --unset=CC --unset=CXX
                    --unset=CFLAGS --unset=CXXFLAGS --unset=LDFLAGS
                    ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR> -G ${CMAKE_GENERATOR}
                    -DCMAKE_CXX_COMPILER=${ZT_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR>
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)

file(GLOB _zt_fuzz_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_fuzz.cpp)
foreach(_file ${_zt_fuzz_files})
  get_filename_component(_target ${_file} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" _core ${_target})
  # New findings go to a corpus in the build folder; the committed seeds are only read.
  set(_work ${ZT_FUZZ_DIR}/work/${_core})
  file(MAKE_DIRECTORY ${_work}/corpus)
  set(_args -max_total_time=${ZT_FUZZ_SECONDS} -timeout=10 -print_final_stats=1
            -artifact_prefix=${_work}/)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${_core}.dict)
    list(APPEND _args -dict=${CMAKE_CURRENT_LIST_DIR}/${_core}.dict)
  endif()
  set(_seeds)
  if(IS_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/corpus/${_core})
    set(_seeds ${CMAKE_CURRENT_LIST_DIR}/corpus/${_core})
  endif()
  add_test(NAME fuzz_${_core}
           COMMAND ${ZT_FUZZ_DIR}/${_target} ${_args} ${_work}/corpus ${_seeds}
           WORKING_DIRECTORY ${_work})
  set_tests_properties(fuzz_${_core} PROPERTIES LABELS fuzz TIMEOUT 300)
endforeach()
