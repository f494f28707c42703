# Screenshots of the skin library at work under the test display, checked against each skin's
# colours and saved as BMP pictures into skin-shots/ of the build folder for people to look at.
zt_add_test(skin_paint_shots_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_paint_shots_test.cpp LIBS zt_skinfile LOCK)
target_compile_definitions(skin_paint_shots_test PRIVATE ZT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                         ZT_SHOTS_DIR="${CMAKE_BINARY_DIR}/skin-shots")
add_dependencies(skin_paint_shots_test SkinH_EL)
# The real program with its built-in skin, read from the screen; its pictures join the others.
zt_add_test(skin_paint_app_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_paint_app_test.cpp LIBS zt_skinfile LOCK
            LABELS e2e)
target_compile_definitions(skin_paint_app_test PRIVATE ZT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                       ZT_SHOTS_DIR="${CMAKE_BINARY_DIR}/skin-shots")
add_dependencies(skin_paint_app_test Zelvotap)
