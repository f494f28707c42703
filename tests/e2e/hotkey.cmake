# F9 and F10 pressed for real: global keys and the one stand-in window.
zt_add_test(hotkey_e2e_test SOURCES e2e/hotkey_e2e_test.cpp LIBS user32 gdi32 DEPENDS Zelvotap HD-Frontend
            DESK SHARDS 2 LABELS e2e)
