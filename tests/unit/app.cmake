# The program's foundation: bound functions, start-up pieces and the control kinds.
# Shows error boxes, which take the focus.
zt_add_test(bound_test SOURCES unit/bound_test.cpp LIBS zt_runtime DEPENDS bind_probe planted_user32 DESK)
zt_add_test(temp_launch_test SOURCES unit/temp_launch_test.cpp LIBS zt_app)
# Owns the clipboard for a moment.
zt_add_test(app_controls_test SOURCES unit/app_controls_test.cpp LIBS zt_app DESK)
zt_add_test(click_run_test SOURCES unit/click_run_test.cpp LIBS zt_app zt_test_icon_res DESK)
zt_add_test(text_to_int_test SOURCES unit/text_to_int_test.cpp LIBS zt_app)
zt_add_test(program_test SOURCES unit/program_test.cpp LIBS user32 DEPENDS program_probe SkinH_EL DESK)
# The hotkeys' actions hand their periods to the real main window.
zt_add_test(hotkey_actions_test SOURCES unit/hotkey_actions_test.cpp LIBS zt_app DESK)
