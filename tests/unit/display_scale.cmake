# The main window at a DPI other than the system's, and moved between scales.
zt_add_test(display_scale_test SOURCES unit/display_scale_test.cpp LIBS zt_app zt_skinlib_linked zt_test_icon_res DESK)
# With the skin attached, for the skin library's share of the scale.
zt_embed_skin_data(display_scale_test)
