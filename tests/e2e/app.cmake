# The real program, started from a folder of its own.
zt_add_test(app_e2e_test SOURCES e2e/app_e2e_test.cpp LIBS user32 gdi32 DEPENDS Zelvotap DESK)
