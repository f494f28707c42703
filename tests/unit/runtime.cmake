# What every subsystem shares: the handle owners.
zt_add_test(handles_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/handles_test.cpp LIBS zt_runtime gdi32)
