# Moves the real pointer, so it runs alone.
zt_add_test(background_click_test SOURCES ${CMAKE_SOURCE_DIR}/tests/unit/background_click_test.cpp
            LIBS zt_input LOCK)
