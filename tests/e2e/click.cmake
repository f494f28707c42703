# A click run of the real program into the one stand-in window, with real key presses and clicks.
zt_add_test(click_e2e_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/click_e2e_test.cpp LIBS user32 gdi32 LOCK
            LABELS e2e)
add_dependencies(click_e2e_test Zelvotap HD-Frontend)
