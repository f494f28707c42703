# The picture README shows is what the build draws: scripts/make-picture --check makes it anew
# with readme_picture and compares the pixels (under Wine 8 only; skipped elsewhere).
add_executable(readme_picture programs/readme_picture.cpp)
target_link_libraries(readme_picture PRIVATE zt_test_support user32 gdi32)
add_dependencies(readme_picture Zelvotap HD-Frontend)
add_test(NAME readme_picture_test COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/make-picture --check)
set_tests_properties(readme_picture_test PROPERTIES LABELS e2e TIMEOUT 120 RESOURCE_LOCK desktop
                                                    SKIP_RETURN_CODE 77 ENVIRONMENT BUILD_DIR=${CMAKE_BINARY_DIR})
