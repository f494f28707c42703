# Messages from another program to the real program's windows during a run, in every loop that
# dispatches them.
zt_add_test(outside_messages_e2e_test SOURCES e2e/outside_messages_e2e_test.cpp LIBS user32 gdi32
            DEPENDS Zelvotap HD-Frontend DESK LABELS e2e)
