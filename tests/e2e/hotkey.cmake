# F9 and F10 pressed for real: global keys and the one stand-in window.
zt_add_test(hotkey_e2e_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/hotkey_e2e_test.cpp LIBS user32 gdi32 LOCK
            LABELS e2e)
add_dependencies(hotkey_e2e_test Zelvotap HD-Frontend)
