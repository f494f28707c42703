# The main window's own controls under high contrast, told through the program's seam.
zt_add_test(high_contrast_test SOURCES unit/high_contrast_test.cpp LIBS zt_app zt_test_icon_res DESK)
