# The real program at 96, 120, 144 and 192 DPI. The cases change the Wine prefix's LogPixels, so a
# shell script runs them in a prefix and wineserver of their own, apart from the suite's.
set(_zt_scale_rc ${CMAKE_CURRENT_BINARY_DIR}/display_scale_manifest.rc)
# Both programs declare the DPI awareness the real one declares, with its manifest as the build
# fills it in; the probe shows its icon too.
set(_zt_manifest ${CMAKE_BINARY_DIR}/app/res/zelvotap.manifest)
file(WRITE ${_zt_scale_rc} "1 24 \"${_zt_manifest}\"\n")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/label_probe.rc
     "DEFAULT_ICON ICON \"${CMAKE_SOURCE_DIR}/app/res/zelvotap.ico\"\n1 24 \"${_zt_manifest}\"\n")
set_source_files_properties(${_zt_scale_rc} PROPERTIES OBJECT_DEPENDS ${_zt_manifest})
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/label_probe.rc PROPERTIES
                            OBJECT_DEPENDS "${_zt_manifest};${CMAKE_SOURCE_DIR}/app/res/zelvotap.ico")
add_executable(label_probe programs/label_probe.cpp ${CMAKE_CURRENT_BINARY_DIR}/label_probe.rc)
target_link_libraries(label_probe PRIVATE zt_app)
zt_embed_skin_data(label_probe)

add_executable(display_scale_e2e_test ${CMAKE_CURRENT_LIST_DIR}/display_scale_e2e_test.cpp ${_zt_scale_rc}
               ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
target_link_libraries(display_scale_e2e_test PRIVATE zt_app zt_skinfile zt_test_support gmock gtest user32 gdi32
                                                     advapi32)
target_compile_definitions(display_scale_e2e_test PRIVATE ZT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                          ZT_SHOTS_DIR="${CMAKE_BINARY_DIR}/skin-shots")
add_dependencies(display_scale_e2e_test Zelvotap HD-Frontend SkinH_EL label_probe)
add_test(NAME display_scale_e2e_test
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/display_scale.sh ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/bin)
set_tests_properties(display_scale_e2e_test PROPERTIES LABELS e2e RESOURCE_LOCK desktop TIMEOUT 600)
