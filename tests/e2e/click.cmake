# A click run of the real program into the one stand-in window, with real key presses and clicks.
zt_add_test(click_e2e_test SOURCES e2e/click_e2e_test.cpp LIBS user32 gdi32 DEPENDS Zelvotap HD-Frontend DESK
            LABELS e2e)
