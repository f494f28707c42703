# The release: what the program says about its version and licence, README's download lines,
# and the same bytes from the same sources.
zt_add_test(release_resources_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/release_resources_test.cpp
            LIBS version LABELS release)
target_compile_definitions(release_resources_test PRIVATE ZT_EXPECTED_VERSION="${CMAKE_PROJECT_VERSION}"
                                                          ZT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_dependencies(release_resources_test Zelvotap)
zt_add_test(release_imports_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/release_imports_test.cpp LABELS release)
add_dependencies(release_imports_test Zelvotap SkinH_EL)

add_test(NAME readme_download_lines
         COMMAND ${CMAKE_COMMAND} -DREADME=${CMAKE_SOURCE_DIR}/README.md -DVERSION=${CMAKE_PROJECT_VERSION}
                 -P ${CMAKE_SOURCE_DIR}/cmake/check-readme-version.cmake)
set_tests_properties(readme_download_lines PROPERTIES LABELS release)

# Two more builds of the program from scratch, with a few jobs each and at low priority so that
# the tests running beside them keep their share of the machine. A shell script: Unix hosts.
if(CMAKE_HOST_UNIX)
  add_test(NAME reproducible_build
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/reproducible_build.sh ${CMAKE_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR}/reproducible_build ${CMAKE_GENERATOR} ${CMAKE_MAKE_PROGRAM})
  set_tests_properties(reproducible_build PROPERTIES LABELS release TIMEOUT 900
                       ENVIRONMENT CMAKE_BUILD_PARALLEL_LEVEL=4)
endif()
