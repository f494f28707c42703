# Moves the real pointer.
zt_add_test(background_click_test SOURCES unit/background_click_test.cpp LIBS zt_input DESK)
