# The release: what the program says about its version and licence, README's download lines,
# the zip's entries and their form, the generated skins and icon as committed, and the same
# bytes from the same sources.
zt_add_test(release_resources_test SOURCES release/release_resources_test.cpp LIBS version DEPENDS Zelvotap
            LABELS release)
target_compile_definitions(release_resources_test PRIVATE ZT_EXPECTED_VERSION="${CMAKE_PROJECT_VERSION}")
# Neither shipped binary imports what scanners take for a thread hijacker.
zt_add_test(release_imports_test SOURCES release/release_imports_test.cpp DEPENDS Zelvotap SkinH_EL LABELS release)

add_test(NAME readme_download_lines
         COMMAND ${CMAKE_COMMAND} -DREADME=${CMAKE_SOURCE_DIR}/README.md -DVERSION=${CMAKE_PROJECT_VERSION}
                 -P ${CMAKE_SOURCE_DIR}/cmake/check-readme-version.cmake)
set_tests_properties(readme_download_lines PROPERTIES LABELS release)

# The committed skins and icon are what their generators make. The interpreter by its path: a
# target would be run through ctest's emulator, Wine.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
  foreach(generator make-skins make-icon)
    add_test(NAME ${generator}_check COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/${generator}.py --check)
    set_tests_properties(${generator}_check PROPERTIES LABELS release)
  endforeach()
  # The zip a user unpacks, packed from this build's program.
  add_test(NAME release_zip
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/release_zip_check.py
                   ${CMAKE_SOURCE_DIR}/scripts/make-release.py $<TARGET_FILE:Zelvotap> ${CMAKE_SOURCE_DIR}/README.md
                   ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_PROJECT_VERSION} ${CMAKE_BINARY_DIR}/release_zip)
  set_tests_properties(release_zip PROPERTIES LABELS release)
  # Both binaries' PE headers: subsystem and OS version, the loader's flags, no section both
  # writable and executable.
  add_test(NAME release_pe_header
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/pe_header_check.py $<TARGET_FILE:Zelvotap>
                   $<TARGET_FILE:SkinH_EL>)
  set_tests_properties(release_pe_header PROPERTIES LABELS release)
endif()

# One more build of the release's program from scratch, from the release's sources zip as
# README.txt tells a user to build it, compared with the suite's own build; a few jobs and low
# priority, so that the tests running beside it keep their share of the machine. A shell
# script: Unix hosts.
if(CMAKE_HOST_UNIX)
  add_test(NAME reproducible_build
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/reproducible_build.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}
                   ${CMAKE_BINARY_DIR}/reproducible_build ${CMAKE_BUILD_TYPE})
  set_tests_properties(reproducible_build PROPERTIES LABELS release TIMEOUT 900 SKIP_RETURN_CODE 77
                       ENVIRONMENT CMAKE_BUILD_PARALLEL_LEVEL=4)
endif()
