# The main window at a DPI other than the system's, and moved between scales.
zt_add_test(display_scale_test SOURCES unit/display_scale_test.cpp ${CMAKE_CURRENT_BINARY_DIR}/app_icon.rc LIBS zt_app
            LOCK)
# With the skin attached, for the skin library's share of the scale.
zt_embed_skin_data(display_scale_test)
target_compile_definitions(display_scale_test PRIVATE ZT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
