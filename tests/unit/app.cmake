# The program's foundation: bound functions, start-up pieces and the control kinds.
# Shows error boxes, which take the focus.
zt_add_test(bound_test SOURCES unit/bound_test.cpp LIBS zt_runtime DEPENDS bind_probe planted_user32 planted_skinlib DESK)
# The window trampoline with a state of the test's own: where it is found, when it is freed.
zt_add_test(window_proc_test SOURCES unit/window_proc_test.cpp LIBS user32)
zt_add_test(temp_launch_test SOURCES unit/temp_launch_test.cpp LIBS zt_app ENVIRONMENT ZT_EXPECT_ACP=936)
# Again where the code page for non-Unicode programs is not Chinese (C: 1252).
zt_add_test(temp_launch_c_locale_test RUNS temp_launch_test WRAPPER tests/e2e/c_locale.sh
            ENVIRONMENT ZT_EXPECT_ACP=1252 TIMEOUT 120)
# Not side by side: the mapping's name is one for the whole Wine session, and each run would
# find the other's.
set_tests_properties(temp_launch_test temp_launch_c_locale_test PROPERTIES RESOURCE_LOCK launch_notice)
# Owns the clipboard for a moment.
zt_add_test(app_controls_test SOURCES unit/app_controls_test.cpp LIBS zt_app DESK)
zt_add_test(click_run_test SOURCES unit/click_run_test.cpp LIBS zt_app zt_test_icon_res DESK)
zt_add_test(text_to_int_test SOURCES unit/text_to_int_test.cpp LIBS zt_app)
zt_add_test(program_test SOURCES unit/program_test.cpp LIBS user32 DEPENDS program_probe SkinH_EL planted_user32 DESK)
# The hotkeys' actions hand their periods to the real main window.
zt_add_test(hotkey_actions_test SOURCES unit/hotkey_actions_test.cpp LIBS zt_app DESK)
# The main window under the system's caption heights, skinned (the skin library linked in) and
# not. Changes the metrics of its own process only.
zt_add_test(caption_height_test SOURCES unit/caption_height_test.cpp LIBS zt_app zt_skinlib_linked zt_test_icon_res
            DESK)
zt_embed_skin_data(caption_height_test)

# The main window at a DPI other than the system's, and moved between scales.
zt_add_test(display_scale_test SOURCES unit/display_scale_test.cpp LIBS zt_app zt_skinlib_linked zt_test_icon_res DESK)
# With the skin attached, for the skin library's share of the scale.
zt_embed_skin_data(display_scale_test)
# The main window's own controls under high contrast, told through the program's seam.
zt_add_test(high_contrast_test SOURCES unit/high_contrast_test.cpp LIBS zt_app zt_test_icon_res DESK)
