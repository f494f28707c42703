# The real program on a system whose code page for non-Unicode programs is not Chinese (1252):
# every text still reads in Chinese. The test program itself runs in that code page.
zt_add_test(c_locale_e2e_test SOURCES e2e/c_locale_e2e_test.cpp LIBS zt_skinfile user32 gdi32 DEPENDS Zelvotap
            DESK WRAPPER tests/e2e/c_locale.sh LABELS e2e TIMEOUT 180)
