# The real program on a system whose code page for non-Unicode programs is not Chinese (1252):
# every text still reads in Chinese. The test program itself runs in that code page.
add_executable(c_locale_e2e_test ${CMAKE_CURRENT_LIST_DIR}/c_locale_e2e_test.cpp
               ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
target_link_libraries(c_locale_e2e_test PRIVATE zt_skinfile zt_test_support gmock gtest user32 gdi32)
target_compile_definitions(c_locale_e2e_test PRIVATE ZT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                     ZT_SHOTS_DIR="${CMAKE_BINARY_DIR}/skin-shots")
add_dependencies(c_locale_e2e_test Zelvotap)
add_test(NAME c_locale_e2e_test
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/c_locale.sh ${CMAKE_SOURCE_DIR}/scripts
                 ${CMAKE_BINARY_DIR}/bin/c_locale_e2e_test.exe)
set_tests_properties(c_locale_e2e_test PROPERTIES LABELS e2e TIMEOUT 180 RESOURCE_LOCK desktop)
