# The real program, started from a folder of its own.
zt_add_test(app_e2e_test SOURCES e2e/app_e2e_test.cpp LIBS user32 gdi32 DEPENDS Zelvotap DESK)
# The launch notice into every kind of mapping a starter may have made under its name.
zt_add_test(launch_notice_e2e_test SOURCES e2e/launch_notice_e2e_test.cpp LIBS user32 DEPENDS Zelvotap DESK)
