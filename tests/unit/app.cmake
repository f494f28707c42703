# The program's foundation: bound functions, start-up pieces and the control kinds.
add_executable(bind_probe helpers/bind_probe.cpp)
target_link_libraries(bind_probe PRIVATE zt_runtime)
add_library(planted_user32 SHARED helpers/planted_user32.cpp)
set_target_properties(planted_user32 PROPERTIES PREFIX "")

zt_add_test(bound_test SOURCES unit/bound_test.cpp LIBS zt_runtime)
add_dependencies(bound_test bind_probe planted_user32)
zt_add_test(temp_launch_test SOURCES unit/temp_launch_test.cpp LIBS zt_app)
zt_add_test(app_controls_test SOURCES unit/app_controls_test.cpp LIBS zt_app)
zt_add_test(click_run_test SOURCES unit/click_run_test.cpp LIBS zt_app)
zt_add_test(text_to_int_test SOURCES unit/text_to_int_test.cpp LIBS zt_app)
