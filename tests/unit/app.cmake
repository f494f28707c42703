# The program's foundation: bound functions, start-up pieces and the control kinds.
add_executable(bind_probe programs/bind_probe.cpp)
target_link_libraries(bind_probe PRIVATE zt_runtime)
add_library(planted_user32 SHARED programs/planted_user32.cpp)
set_target_properties(planted_user32 PROPERTIES PREFIX "")
add_library(planted_skinlib SHARED programs/planted_skinlib.cpp programs/planted_skinlib.def)
set_target_properties(planted_skinlib PROPERTIES PREFIX "")

# Shows error boxes, which take the focus: kept apart from tests that type.
zt_add_test(bound_test SOURCES unit/bound_test.cpp LIBS zt_runtime LOCK)
add_dependencies(bound_test bind_probe planted_user32)
zt_add_test(temp_launch_test SOURCES unit/temp_launch_test.cpp LIBS zt_app)
set_tests_properties(temp_launch_test PROPERTIES ENVIRONMENT ZT_EXPECT_ACP=936 RESOURCE_LOCK launch_notice)
# Again where the code page for non-Unicode programs is not Chinese (C: 1252). Not beside the
# first run: the mapping's name is one for the whole session, and each run would find the
# other's.
add_test(NAME temp_launch_c_locale_test
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/c_locale.sh ${CMAKE_SOURCE_DIR}/scripts
                 ${CMAKE_BINARY_DIR}/bin/temp_launch_test.exe)
set_tests_properties(temp_launch_c_locale_test PROPERTIES ENVIRONMENT ZT_EXPECT_ACP=1252 TIMEOUT 120
                     RESOURCE_LOCK launch_notice)
zt_add_test(app_controls_test SOURCES unit/app_controls_test.cpp LIBS zt_app)
# The program's icon, so that the main window loaded in a test finds it as the program does.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/app_icon.rc "DEFAULT_ICON ICON \"${CMAKE_SOURCE_DIR}/app/res/zelvotap.ico\"\n")
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/app_icon.rc PROPERTIES
                            OBJECT_DEPENDS ${CMAKE_SOURCE_DIR}/app/res/zelvotap.ico)
zt_add_test(click_run_test SOURCES unit/click_run_test.cpp ${CMAKE_CURRENT_BINARY_DIR}/app_icon.rc LIBS zt_app LOCK)
zt_add_test(text_to_int_test SOURCES unit/text_to_int_test.cpp LIBS zt_app)
add_executable(program_probe programs/program_probe.cpp ${CMAKE_CURRENT_BINARY_DIR}/app_icon.rc)
target_link_libraries(program_probe PRIVATE zt_app)
zt_embed_skin_data(program_probe)
zt_add_test(program_test SOURCES unit/program_test.cpp LIBS user32 LOCK)
add_dependencies(program_test program_probe SkinH_EL planted_user32)
# The main window under the system's caption heights, skinned (the skin library linked in) and
# not. Changes the metrics of its own process only.
zt_add_test(caption_height_test SOURCES unit/caption_height_test.cpp ${CMAKE_CURRENT_BINARY_DIR}/app_icon.rc
            LIBS zt_app zt_skinlib_linked LOCK)
zt_embed_skin_data(caption_height_test)
target_compile_definitions(caption_height_test PRIVATE ZT_SHOTS_DIR="${CMAKE_BINARY_DIR}/skin-shots")
