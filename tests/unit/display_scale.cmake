# The main window at a DPI other than the system's, and moved between scales.
zt_add_test(display_scale_test SOURCES unit/display_scale_test.cpp ${CMAKE_CURRENT_BINARY_DIR}/app_icon.rc LIBS zt_app
            LOCK)
