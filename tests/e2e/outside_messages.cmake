# Messages from another program to the real program's windows during a run, in every loop that
# dispatches them; any exception the program raised fails the test.
zt_add_test(outside_messages_e2e_test SOURCES e2e/outside_messages_e2e_test.cpp LIBS user32 gdi32
            DEPENDS Zelvotap HD-Frontend DESK WRAPPER tests/e2e/outside_messages.sh LABELS e2e)
